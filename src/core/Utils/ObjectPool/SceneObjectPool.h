#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"

#include <deque>
#include <string>
#include <vector>

/// The life of a component on a pooled scene object: the pool calls it on every component of a copy that has it.
class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual void OnCreated() {}
    virtual void OnRequired() {}
    virtual void OnRelease() {}
    virtual void OnDisposed() {}
};

class SceneObjectPool;

/// Marks a scene object as made by a pool.
class TempPoolObjectAgent final : public engine::Component {
public:
    engine::Handle<SceneObjectPool> owner;
};

/// Keeps deactivated copies of one template under its own object and hands them out, a batch at a time, up to a
/// maximum. The template is a live object of the scene, or with `IsTemplateAsset` the name of a template asset.
class SceneObjectPool final : public engine::Component {
public:
    engine::Handle<engine::GameObject> ObjectTemplate;
    std::string templateAsset;
    bool IsTemplateAsset = false;
    bool _preload = false;

    int BatchSize() const { return batchSize; }
    /// At least 1.
    void SetBatchSize(int value) { batchSize = std::max(value, 1); }
    int MaxSize() const { return maxSize; }
    /// Only grows.
    void SetMaxSize(int value) { maxSize = std::max(value, maxSize); }
    bool HadInitialize() const { return initialized; }
    int ObjectCount() const { return objectCount; }
    const std::vector<engine::GameObject*>& ActiveObjects() const { return activeObjects; }
    bool CanBeDisposed() const { return activeObjects.empty(); }

    void Awake() override { MakeSureInitialize(); }
    /// Without a template the pool disables itself.
    void Initialize();
    void MakeSureInitialize() {
        if (!initialized)
            Initialize();
    }
    /// An idle copy, active at the top level of the pool's scene, or of `targetScene` when one is named; past the
    /// maximum it throws std::logic_error.
    engine::GameObject& RentObject(engine::Scene* targetScene = nullptr);
    /// The rented copy's `T`, or null when it has none.
    template <class T>
    T* RentObject(engine::Scene* targetScene = nullptr) {
        return RentObject(targetScene).GetComponent<T>();
    }
    /// Takes a copy back; one made by another pool goes to that pool.
    void ReturnObject(engine::GameObject& activeObject);
    /// Takes back the copy that carries `poolObject`; a part that is no component of a scene object is ignored.
    void ReturnObject(IPooledObject& poolObject);
    void ReleaseAllObjects();
    void DisposeAllObjectsAndReset();

private:
    int batchSize = 20;
    int maxSize = 100;
    bool initialized = false;
    int objectCount = 0;
    std::deque<engine::Handle<engine::GameObject>> availableObjects;
    std::vector<engine::GameObject*> activeObjects;

    void TryPopulateObject();
    void Mark(engine::GameObject& object);
    const std::string& TemplateName() const;
};
