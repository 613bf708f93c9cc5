#pragma once

#include "core/EventBus/EventBus.h"
#include "core/EventBus/Utils/EventUnregisterBinder.h"

#include "engine/scene/GameObject.h"

/// What registering a listener answers. It owns nothing; dropping it changes nothing. Through it the unregistration
/// can be tied to the disabling or the destruction of a scene object.
template <class T>
struct EventSubscriptionHandle {
    EventBus* eventBus = nullptr;
    EventListener<T> listener;
    AsyncEventListener<T> listenerAsync;

    EventSubscriptionHandle(EventBus& bus, EventListener<T> listener) : eventBus(&bus), listener(std::move(listener)) {}
    EventSubscriptionHandle(EventBus& bus, AsyncEventListener<T> listener)
        : eventBus(&bus), listenerAsync(std::move(listener)) {}

    /// Unregisters the listener at the object's next disabling; an owner that registers again on enabling ties again.
    void UnregisterWhenObjectDisable(engine::GameObject& sceneObject) const {
        Tie(sceneObject, &EventUnregisterBinder::AttachOnDisable);
    }
    void UnregisterWhenObjectDestroy(engine::GameObject& sceneObject) const {
        Tie(sceneObject, &EventUnregisterBinder::AttachOnDestroy);
    }

    /// The object's binder, added when it has none.
    static EventUnregisterBinder& CreateOrGetSubscriptionHandle(engine::GameObject& sceneObject) {
        if (auto* binder = sceneObject.GetComponent<EventUnregisterBinder>())
            return *binder;
        return sceneObject.AddComponent<EventUnregisterBinder>();
    }

private:
    void Tie(engine::GameObject& sceneObject,
             void (EventUnregisterBinder::*attach)(std::shared_ptr<IUnregisterTask>)) const {
        if (listener)
            (CreateOrGetSubscriptionHandle(sceneObject).*attach)(UnregisterTask<T>::CreateDefault(*eventBus, listener));
        if (listenerAsync)
            (CreateOrGetSubscriptionHandle(sceneObject).*
             attach)(UnregisterTask<T>::CreateDefault(*eventBus, listenerAsync));
    }
};

template <class T>
void UnregisterTask<T>::Execute() {
    if (listener && eventBus)
        eventBus->Unregister(listener);
    if (listenerAsync && eventBus)
        eventBus->Unregister(listenerAsync);
}
