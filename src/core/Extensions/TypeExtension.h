#pragma once

#include <type_traits>

namespace TypeExtension {

/// True when a `Type` can be used as a `T`: it is `T` or derives from it.
template <class T, class Type>
constexpr bool Implements() {
    return std::is_same_v<T, Type> || std::is_base_of_v<T, Type>;
}

} // namespace TypeExtension
