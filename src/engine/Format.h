#pragma once

#include "engine/DateTime.h"

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// One argument of a composite format: a number keeps whether it is whole, single or double precision.
using FormatArgument = std::variant<std::int64_t, std::uint64_t, float, double, std::string, DateTime>;

/// The game's text formats: "{0}", "{1:D2}", "{0:F2}", "{0:P2}", "{0,6:N0}", "{0:0.##}", "{0:yyyy-MM-dd}", and "{{"
/// and "}}" for braces. Numbers take the standard formats D, F, N and P (two decimals unless given) and custom ones
/// of 0 # . , % and literals; a midpoint rounds away from zero, and a negative that rounds to zero shows as "0".
/// Throws `FormatError` on a bad format or a missing argument.
std::string FormatComposite(std::string_view format, std::span<const FormatArgument> arguments);

/// One value with one format item's text, as after the colon in "{0:F2}".
std::string FormatValue(const FormatArgument& value, std::string_view specifier);

template <class T>
FormatArgument ToFormatArgument(const T& value) {
    if constexpr (std::same_as<T, bool>)
        return std::string(value ? "True" : "False");
    else if constexpr (std::signed_integral<T>)
        return static_cast<std::int64_t>(value);
    else if constexpr (std::unsigned_integral<T>)
        return static_cast<std::uint64_t>(value);
    else if constexpr (std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, DateTime>)
        return value;
    else
        return std::string(std::string_view(value));
}

template <class... Args>
std::string Format(std::string_view format, const Args&... arguments) {
    FormatArgument list[] = {ToFormatArgument(arguments)..., FormatArgument()};
    return FormatComposite(format, std::span<const FormatArgument>(list, sizeof...(Args)));
}

} // namespace engine
