#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <cstddef>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

/// What `dynamic_cast<T*>` answers for `component`, worked out once for each class of component. The drawing and
/// layout passes ask every widget of the screen for the same few kinds each frame, and a cast that fails walks the
/// component's whole class tree comparing names. Main thread only.
template <class T>
T* ComponentAs(const Component* component) {
    if (!component)
        return nullptr;
    // Where the `T` sits inside an object of one class, or nothing when that class is no `T`. The place is the same
    // for every object of the class, virtual bases included.
    static std::unordered_map<const std::type_info*, std::optional<std::ptrdiff_t>> offsets;
    // Passes ask many objects of one class in a row, rectangles above all.
    static const std::type_info* lastType = nullptr;
    static std::optional<std::ptrdiff_t> lastOffset;
    using Base = std::remove_const_t<T>;
    auto* object = const_cast<Component*>(component);
    auto* bytes = reinterpret_cast<std::byte*>(object);
    const std::type_info* type = &typeid(*object);
    if (type != lastType) {
        auto found = offsets.find(type);
        if (found == offsets.end()) {
            auto* cast = dynamic_cast<Base*>(object);
            found = offsets
                        .emplace(type, cast ? std::optional{reinterpret_cast<std::byte*>(cast) - bytes}
                                            : std::optional<std::ptrdiff_t>{})
                        .first;
        }
        lastType = type;
        lastOffset = found->second;
    }
    return lastOffset ? reinterpret_cast<Base*>(bytes + *lastOffset) : nullptr;
}

/// `GetComponent<T>` with `ComponentAs`.
template <class T>
T* FirstComponentOf(const GameObject& object) {
    for (const auto& component : object.Components())
        if (auto* found = ComponentAs<T>(component.get()))
            return found;
    return nullptr;
}

/// Calls `visit` with each component of `object` that is a `T`, in their order, without gathering them first. A
/// component added meanwhile is visited too.
template <class T, class Visit>
void ForEachComponentOf(const GameObject& object, Visit&& visit) {
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* each = ComponentAs<T>(components[i].get()))
            visit(*each);
}

/// `GetComponentInParent<T>` with `ComponentAs`: this object, then its active ancestors from the nearest.
template <class T>
T* FirstComponentInParentOf(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->Parent())
        if (at->ActiveInHierarchy())
            if (auto* found = FirstComponentOf<T>(*at))
                return found;
    return nullptr;
}

/// `GetComponentsInChildren<T>` with `ComponentAs`: this object, then depth first its descendants, active ones only.
template <class T>
void CollectComponentsInChildrenOf(const GameObject& object, std::vector<T*>& found) {
    if (!object.ActiveInHierarchy())
        return;
    ForEachComponentOf<T>(object, [&found](T& each) { found.push_back(&each); });
    for (GameObject* child : object.Children())
        CollectComponentsInChildrenOf(*child, found);
}

} // namespace engine
