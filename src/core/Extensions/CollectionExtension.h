#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>

/// Safe look-ups in arrays and lists. A null collection (a null pointer) counts as empty.
namespace CollectionExtension {

template <class Collection>
bool IsNullOrEmpty(const Collection* collection) {
    return !collection || std::empty(*collection);
}
template <class Collection>
bool IsNullOrEmpty(const Collection& collection) {
    return std::empty(collection);
}

/// The element at `index`, or the element type's default outside the collection.
template <class Collection>
auto GetValueByIndex(const Collection& collection, int index) {
    using Element = std::remove_cvref_t<decltype(*std::begin(collection))>;
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(collection))
        return Element{};
    return Element(*(std::begin(collection) + index));
}

/// Sets `result` to the default first, then to the element when `index` is inside the collection.
template <class Collection, class Element>
bool TryGetValueByIndex(const Collection& collection, int index, Element& result) {
    result = Element{};
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(collection))
        return false;
    result = *(std::begin(collection) + index);
    return true;
}

} // namespace CollectionExtension
