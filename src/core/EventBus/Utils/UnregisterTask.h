/*
 * Packs an event bus and one listener into a task that ends the registration later. CreateDefault
 * rents a task from the pool and fills in either the plain or the async listener, and
 * ExecuteThenRelease does the work and gives the task back. The pool hooks wipe the fields, so a
 * reused task carries nothing over.
 */
#pragma once

#include "core/EventBus/EventListener.h"
#include "core/Utils/ObjectPool/UObjectPool.h"

#include <memory>

class EventBus;

/// A pending unregistration, pooled, run once when its scene object is disabled or destroyed.
class IUnregisterTask : public IReusable {
public:
    virtual void Execute() = 0;
    /// Runs, then goes back to its pool.
    void ExecuteThenRelease() {
        Execute();
        // Goes last because OnRelease wipes the bus and the listener.
        Dispose();
    }
};

template <class T>
class UnregisterTask final : public IUnregisterTask {
public:
    static std::shared_ptr<IUnregisterTask> CreateDefault(EventBus& eventBus, EventListener<T> listener) {
        auto task = UObjectPool<UnregisterTask>::RentShared();
        // Only the address is kept, so the bus has to outlive the pending task.
        task->eventBus = &eventBus;
        task->listener = std::move(listener);
        return task;
    }
    static std::shared_ptr<IUnregisterTask> CreateDefault(EventBus& eventBus, AsyncEventListener<T> listener) {
        auto task = UObjectPool<UnregisterTask>::RentShared();
        task->eventBus = &eventBus;
        task->listenerAsync = std::move(listener);
        return task;
    }

    void Execute() override;
    void OnCreated() override { Reset(); }
    void OnRequired() override { Reset(); }
    void OnRelease() override { Reset(); }

    bool IsCleared() const { return !eventBus && !listener && !listenerAsync; }

private:
    EventBus* eventBus = nullptr;
    EventListener<T> listener;
    AsyncEventListener<T> listenerAsync;

    void Reset() {
        eventBus = nullptr;
        listener = {};
        listenerAsync = {};
    }
};
