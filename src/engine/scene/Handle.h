#pragma once

#include "engine/Errors.h"
#include "engine/scene/Object.h"

#include <concepts>
#include <cstddef>
#include <memory>

namespace engine {

/// A checked reference to a scene object or component: it tests false once the object is destroyed, and never
/// dangles. Use through `->` throws `DestroyedError` then.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object) {
            target = object;
            memory = static_cast<const Object*>(object)->weak_from_this();
        }
    }
    Handle(T& object) : Handle(&object) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    /// The object, or null once it is destroyed.
    T* Get() const {
        if (!target || memory.expired() || static_cast<const Object*>(target)->IsDestroyed())
            return nullptr;
        return target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset() { *this = Handle(); }

    /// Handles are equal when they were made from the same object, alive or not.
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return static_cast<const void*>(target) == static_cast<const void*>(other.target);
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    template <class U>
    friend class Handle;

    T& Checked() const {
        if (auto* object = Get())
            return *object;
        throw DestroyedError(target ? "the object was destroyed" : "the handle is empty");
    }

    T* target = nullptr;
    std::weak_ptr<const Object> memory;
};

} // namespace engine
