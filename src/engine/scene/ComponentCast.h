#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

namespace detail {

/// Where a base sits inside objects of each class, or nothing where the class is no such base: an open table on the
/// classes' type records, which a frame's passes look up for every component they meet.
class CastOffsets {
public:
    /// The slot for `type`; a new one holds no `type` yet, for the caller to fill in.
    struct Slot {
        const std::type_info* type = nullptr;
        std::optional<std::ptrdiff_t> offset;
    };

    Slot& Find(const std::type_info* type) {
        if (2 * (used + 1) > slots.size())
            grow();
        Slot* slot = probe(type);
        if (!slot->type) {
            slot->type = type;
            slot->offset = std::nullopt;
            ++used;
            fresh = true;
        } else
            fresh = false;
        return *slot;
    }
    /// Whether the last `Find` made its slot.
    bool Fresh() const { return fresh; }

private:
    Slot* probe(const std::type_info* type) {
        const std::size_t mask = slots.size() - 1;
        std::size_t at = (reinterpret_cast<std::uintptr_t>(type) >> 4) * 0x9e3779b97f4a7c15ull >> 32 & mask;
        while (slots[at].type && slots[at].type != type)
            at = (at + 1) & mask;
        return &slots[at];
    }
    void grow() {
        std::vector<Slot> old = std::move(slots);
        slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        for (const Slot& each : old)
            if (each.type)
                *probe(each.type) = each;
    }

    std::vector<Slot> slots;
    std::size_t used = 0;
    bool fresh = false;
};

} // namespace detail

/// What `dynamic_cast<T*>` answers for `component`, worked out once for each class of component. The drawing and
/// layout passes ask every widget of the screen for the same few kinds each frame, and a cast that fails walks the
/// component's whole class tree comparing names. Main thread only.
template <class T>
T* ComponentAs(const Component* component) {
    if (!component)
        return nullptr;
    // The place of the `T` is the same in every object of a class, virtual bases included.
    static detail::CastOffsets offsets;
    using Base = std::remove_const_t<T>;
    auto* object = const_cast<Component*>(component);
    auto* bytes = reinterpret_cast<std::byte*>(object);
    auto& slot = offsets.Find(&typeid(*object));
    if (offsets.Fresh())
        if (auto* cast = dynamic_cast<Base*>(object))
            slot.offset = reinterpret_cast<std::byte*>(cast) - bytes;
    return slot.offset ? reinterpret_cast<Base*>(bytes + *slot.offset) : nullptr;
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

} // namespace engine
