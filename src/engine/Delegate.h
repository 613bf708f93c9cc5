#pragma once

#include "engine/scene/Object.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace engine {

/// Undoes the `Delegate::Add` of an unnamed listener when it goes away.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::function<void()> remove) : remove(std::move(remove)) {}
    Subscription(Subscription&& other) noexcept : remove(std::exchange(other.remove, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            remove = std::exchange(other.remove, {});
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto run = std::exchange(remove, {}))
            run();
    }
    /// Leaves the listener in place for the rest of the delegate's life.
    void Keep() { remove = {}; }

private:
    std::function<void()> remove;
};

/// A list of listeners called in the order they were added. A listener is named by its object and member function
/// (or by its free function), so naming it again removes it, also while it is being called. A listener removed
/// during a call is not called later in that call; one added during a call waits for the next.
/// A listener on an `Object` ends with it.
template <class... Args>
class Delegate {
public:
    Delegate() : listeners(std::make_shared<Listeners>()) {}
    /// A copy has the same listeners, but its own list.
    Delegate(const Delegate& other) : Delegate() {
        for (const auto& entry : other.listeners->entries)
            if (!entry->removed)
                listeners->entries.push_back(std::make_shared<Entry>(*entry));
    }
    Delegate& operator=(const Delegate& other) {
        if (this != &other)
            *this = Delegate(other);
        return *this;
    }
    Delegate(Delegate&&) noexcept = default;
    Delegate& operator=(Delegate&& other) noexcept {
        listeners.swap(other.listeners);
        return *this;
    }

    template <class Target, class Class>
        requires std::derived_from<Target, Class>
    void Add(Target& target, void (Class::*method)(Args...)) {
        auto entry = Named(&target, method);
        entry->object = &target;
        entry->call = [method](void* object, Args... args) { (static_cast<Target*>(object)->*method)(args...); };
        if constexpr (std::is_base_of_v<Object, Target>) {
            entry->Own(target);
            entry->retarget = [](Object* copy) -> void* { return dynamic_cast<Target*>(copy); };
        }
        listeners->entries.push_back(std::move(entry));
    }
    template <class Target, class Class>
        requires std::derived_from<Target, Class>
    void Remove(Target& target, void (Class::*method)(Args...)) {
        listeners->Remove(*Named(&target, method));
    }
    template <class Target, class Class>
        requires std::derived_from<Target, Class>
    bool Contains(Target& target, void (Class::*method)(Args...)) const {
        return listeners->Find(*Named(&target, method)) != nullptr;
    }

    void Add(void (*function)(Args...)) {
        auto entry = Named(nullptr, function);
        entry->call = [function](void*, Args... args) { function(args...); };
        listeners->entries.push_back(std::move(entry));
    }
    void Remove(void (*function)(Args...)) { listeners->Remove(*Named(nullptr, function)); }

    /// An unnamed listener, removed with the subscription. With an `owner`, it also ends with the owner.
    [[nodiscard]] Subscription Listen(std::function<void(Args...)> call, Object* owner = nullptr) {
        auto entry = std::make_shared<Entry>();
        entry->call = [call = std::move(call)](void*, Args... args) { call(args...); };
        if (owner)
            entry->Own(*owner);
        std::weak_ptr<Entry> weak = entry;
        std::weak_ptr<Listeners> list = listeners;
        listeners->entries.push_back(std::move(entry));
        return Subscription([weak, list] {
            if (auto locked = list.lock())
                if (auto found = weak.lock())
                    locked->Drop(*found);
        });
    }

    void Invoke(Args... args) {
        auto keep = listeners;
        ++keep->dispatching;
        struct Unwind {
            Listeners& list;
            ~Unwind() {
                if (--list.dispatching == 0)
                    std::erase_if(list.entries, [](const auto& entry) { return entry->removed; });
            }
        } unwind{*keep};
        for (std::size_t i = 0, count = keep->entries.size(); i < count; ++i) {
            auto entry = keep->entries[i];
            if (entry->removed)
                continue;
            if (entry->OwnerGone()) {
                keep->Drop(*entry);
                continue;
            }
            auto ownerAlive = entry->owner.lock();
            entry->call(entry->object, args...);
        }
    }
    void operator()(Args... args) { Invoke(std::move(args)...); }

    std::size_t Count() const {
        return std::ranges::count_if(listeners->entries, [](const auto& entry) { return !entry->removed; });
    }
    bool IsEmpty() const { return Count() == 0; }

    /// Points named listeners whose objects were copied at the copies, as a clone of a scene object does.
    template <class Map>
    void Retarget(const Map& copies) {
        for (auto& entry : listeners->entries) {
            if (!entry->retarget || !entry->ownerObject)
                continue;
            auto* copy = copies.Find(entry->ownerObject);
            void* target = copy ? entry->retarget(copy) : nullptr;
            if (!target)
                continue;
            entry->object = target;
            entry->target = target;
            entry->ownerObject = copy;
            entry->owner = copy->weak_from_this();
        }
    }
    void Clear() {
        for (auto& entry : listeners->entries)
            entry->removed = true;
        if (listeners->dispatching == 0)
            listeners->entries.clear();
    }

private:
    struct Entry {
        /// What names the listener, with the method.
        const void* target = nullptr;
        const std::type_info* methodType = nullptr;
        std::array<std::byte, 2 * sizeof(void*)> method{};
        /// What the call is made on.
        void* object = nullptr;
        std::function<void(void*, Args...)> call;
        std::function<void*(Object*)> retarget;
        std::weak_ptr<Object> owner;
        Object* ownerObject = nullptr;
        bool removed = false;

        void Own(Object& object) {
            // Only an object that is shared can be seen to die; others live as long as their listener.
            if (auto shared = object.weak_from_this().lock()) {
                owner = shared;
                ownerObject = &object;
            }
        }
        bool OwnerGone() const { return ownerObject && (owner.expired() || ownerObject->IsDestroyed()); }
        bool SameAs(const Entry& other) const {
            return methodType && target == other.target && methodType == other.methodType && method == other.method;
        }
    };

    struct Listeners {
        std::vector<std::shared_ptr<Entry>> entries;
        int dispatching = 0;

        Entry* Find(const Entry& named) const {
            for (const auto& entry : entries)
                if (!entry->removed && entry->SameAs(named))
                    return entry.get();
            return nullptr;
        }
        void Remove(const Entry& named) {
            if (auto* found = Find(named))
                Drop(*found);
        }
        void Drop(Entry& entry) {
            entry.removed = true;
            if (dispatching == 0)
                std::erase_if(entries, [](const auto& each) { return each->removed; });
        }
    };

    template <class Function>
    static std::shared_ptr<Entry> Named(const void* target, Function function) {
        static_assert(sizeof(Function) <= sizeof(Entry::method));
        auto entry = std::make_shared<Entry>();
        entry->target = target;
        entry->methodType = &typeid(Function);
        std::memcpy(entry->method.data(), &function, sizeof(Function));
        return entry;
    }

    std::shared_ptr<Listeners> listeners;
};

/// The public face of an event: a `Delegate` whose callers are the owner's business.
template <class... Args>
using Event = Delegate<Args...>;

} // namespace engine
