#pragma once

#include "core/EventBus/EventListener.h"
#include "core/EventBus/IEvent.h"
#include "core/Utils/ObjectPool/ManagedArrayPool.h"

#include "engine/async/Task.h"

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class EventBus;
template <class T>
struct EventSubscriptionHandle;

class IEventAgent {
public:
    virtual ~IEventAgent() = default;
    virtual void Clear() = 0;
};

/// The listeners of one event type, in registration order; the same listener may stand several times.
template <class T>
class EventAgent final : public IEventAgent {
public:
    EventAgent() {
        listeners.reserve(8);
        asyncListeners.reserve(8);
    }

    void Register(EventListener<T> listener) {
        listeners.push_back(std::make_shared<const EventListener<T>>(std::move(listener)));
        ++version;
    }
    void Register(AsyncEventListener<T> listener) {
        asyncListeners.push_back(std::make_shared<const AsyncEventListener<T>>(std::move(listener)));
    }
    /// Removes the earliest equal registration, when there is one.
    void Unregister(const EventListener<T>& listener) {
        if (EraseFirst(listeners, listener))
            ++version;
    }
    void Unregister(const AsyncEventListener<T>& listener) { EraseFirst(asyncListeners, listener); }

    /// Calls the synchronous listeners in place. Changing them from inside the raise is an error: the raise stops
    /// with std::logic_error before its next step. A listener's failure goes to the raiser unchanged.
    void Raise(const T& e) {
        const auto raised = version;
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            const auto listener = listeners[i];
            if (*listener)
                (*listener)(e);
            if (version != raised)
                throw std::logic_error("the listeners of an event changed while it was raised");
        }
    }

    engine::Task<> RaiseAsyncSequential(T e, engine::CancellationToken ct) {
        if (asyncListeners.empty())
            return engine::CompletedTask();
        return Sequential(std::move(e), std::move(ct), ManagedArrayPool<AsyncEntry>(asyncListeners));
    }
    engine::Task<> RaiseAsyncConcurrent(T e, engine::CancellationToken ct) {
        if (asyncListeners.empty())
            return engine::CompletedTask();
        return Concurrent(std::move(e), std::move(ct), ManagedArrayPool<AsyncEntry>(asyncListeners));
    }
    void RaiseAsyncAndForget(T e, engine::CancellationToken ct) {
        RaiseAsyncConcurrent(std::move(e), std::move(ct)).Forget();
    }

    void Clear() override {
        listeners.clear();
        asyncListeners.clear();
        ++version;
    }

private:
    using AsyncEntry = std::shared_ptr<const AsyncEventListener<T>>;

    std::vector<std::shared_ptr<const EventListener<T>>> listeners;
    std::vector<AsyncEntry> asyncListeners;
    std::uint64_t version = 0;

    template <class Entries, class Value>
    static bool EraseFirst(Entries& entries, const Value& listener) {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (**it == listener) {
                entries.erase(it);
                return true;
            }
        return false;
    }

    static engine::Task<> Call(const AsyncEntry& entry, const T& e) {
        if (!*entry)
            throw std::logic_error("an empty event listener was raised");
        return (*entry)(e);
    }

    // The snapshot taken at the raise fixes its listeners; changes count from the next raise.
    static engine::Task<> Sequential(T e, engine::CancellationToken ct, ManagedArrayPool<AsyncEntry> snapshot) {
        for (const auto& entry : snapshot) {
            ct.ThrowIfCancellationRequested();
            co_await Call(entry, e);
        }
    }
    static engine::Task<> Concurrent(T e, engine::CancellationToken ct, ManagedArrayPool<AsyncEntry> snapshot) {
        std::vector<engine::Task<>> tasks;
        tasks.reserve(static_cast<std::size_t>(snapshot.Count()));
        for (const auto& entry : snapshot) {
            ct.ThrowIfCancellationRequested();
            tasks.push_back(Call(entry, e));
        }
        co_await engine::WhenAll(std::move(tasks));
    }
};

/// The typed publish-and-subscribe bus. The game raises its few cross-cutting notifications on `Global`, all
/// synchronously. Owners unregister before they go: the bus never learns that a listener's object has gone.
class EventBus {
public:
    static EventBus& Global();

    EventBus() { eventAgents.reserve(32); }

    template <class T>
    EventSubscriptionHandle<T> Register(EventListener<T> listener);
    template <class T>
    EventSubscriptionHandle<T> Register(AsyncEventListener<T> listener);
    template <class T>
    void Unregister(const EventListener<T>& listener) {
        GetOrCreate<T>().Unregister(listener);
    }
    template <class T>
    void Unregister(const AsyncEventListener<T>& listener) {
        GetOrCreate<T>().Unregister(listener);
    }
    template <class T>
    void Raise(const T& e) {
        GetOrCreate<T>().Raise(e);
    }
    /// Awaits each asynchronous listener in turn. The token is checked before each one.
    template <class T>
    engine::Task<> RaiseAsyncSequential(T e, engine::CancellationToken ct = {}) {
        return GetOrCreate<T>().RaiseAsyncSequential(std::move(e), std::move(ct));
    }
    /// Starts every asynchronous listener, then awaits them all.
    template <class T>
    engine::Task<> RaiseAsyncConcurrent(T e, engine::CancellationToken ct = {}) {
        return GetOrCreate<T>().RaiseAsyncConcurrent(std::move(e), std::move(ct));
    }
    /// A concurrent raise nobody waits for; its failure goes to the log.
    template <class T>
    void RaiseAsyncAndForget(T e, engine::CancellationToken ct = {}) {
        GetOrCreate<T>().RaiseAsyncAndForget(std::move(e), std::move(ct));
    }
    /// Empties every list; the agents stay.
    void Clear() {
        for (auto& [type, agent] : eventAgents)
            agent->Clear();
    }

private:
    std::unordered_map<std::type_index, std::unique_ptr<IEventAgent>> eventAgents;

    template <class T>
    EventAgent<T>& GetOrCreate() {
        auto& agent = eventAgents[typeid(T)];
        if (!agent)
            agent = std::make_unique<EventAgent<T>>();
        return static_cast<EventAgent<T>&>(*agent);
    }
};

#include "core/EventBus/Utils/EventSubscriptionHandle.h"

template <class T>
EventSubscriptionHandle<T> EventBus::Register(EventListener<T> listener) {
    GetOrCreate<T>().Register(listener);
    return EventSubscriptionHandle<T>(*this, std::move(listener));
}

template <class T>
EventSubscriptionHandle<T> EventBus::Register(AsyncEventListener<T> listener) {
    GetOrCreate<T>().Register(listener);
    return EventSubscriptionHandle<T>(*this, std::move(listener));
}
