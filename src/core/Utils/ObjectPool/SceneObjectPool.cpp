/*
 * Makes copies of one template in batches and lends them out: idle copies wait inactive under the
 * pool's own object, rented ones stand active at the top level of a scene. Renting fills the idle
 * queue when it is empty, and a return puts the copy at its back, so the two lists change
 * together. The agent component leads a return made on the wrong pool to the one that owns the
 * copy.
 */
#include "core/Utils/ObjectPool/SceneObjectPool.h"

#include "engine/assets/Loader.h"
#include "engine/assets/Reflection.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

VRELLIN_COMPONENT(TempPoolObjectAgent) {}

namespace {

template <class Call>
void ForEachPooled(engine::GameObject& object, Call call) {
    for (auto* part : object.GetComponents<IPooledObject>())
        call(*part);
}

/// Makes the root `object` a root of `target`. Objects change scenes only with their parents, so it passes under a
/// carrier root of `target` that goes at once.
void MoveIntoScene(engine::GameObject& object, engine::Scene& target) {
    if (&object.GetScene() == &target)
        return;
    auto& scenes = engine::SceneManager::Instance();
    if (&target == &scenes.PersistentScene()) {
        scenes.MakePersistent(object);
        return;
    }
    auto& carrier = target.CreateRoot("PoolCarrier");
    object.SetParent(&carrier);
    // Detaching leaves the object a root, and has to happen before the carrier, until then its
    // parent, is destroyed.
    object.SetParent(nullptr);
    scenes.DestroyImmediately(carrier);
}

} // namespace

void SceneObjectPool::Initialize() {
    if (!IsTemplateAsset && !ObjectTemplate) {
        SetEnabled(false);
        return;
    }
    // Counting from zero again lets a reset pool make up to maxSize new copies.
    objectCount = 0;
    availableObjects.clear();
    activeObjects.clear();
    if (!IsTemplateAsset) {
        // A live template is marked once, here; copies of an asset are marked one by one in
        // TryPopulateObject.
        Mark(*ObjectTemplate);
        ObjectTemplate->SetActive(false);
    }
    initialized = true;
    if (_preload)
        TryPopulateObject();
}

void SceneObjectPool::TryPopulateObject() {
    // With a batch of 20 and a maximum of 100, 90 copies made leave room for 10, and 100 leave
    // none, so the loop does not run.
    const int count = std::min(batchSize, std::max(maxSize - objectCount, 0));
    for (int i = 0; i < count; ++i) {
        auto& copy = IsTemplateAsset ? engine::Loader::Instantiate(templateAsset, &GetGameObject())
                                     : ObjectTemplate->Clone(&GetGameObject());
        ForEachPooled(copy, [](IPooledObject& part) { part.OnCreated(); });
        copy.SetActive(false);
        if (IsTemplateAsset)
            Mark(copy);
        availableObjects.emplace_back(copy);
        ++objectCount;
    }
}

engine::GameObject& SceneObjectPool::RentObject(engine::Scene* targetScene) {
    if (availableObjects.empty())
        TryPopulateObject();
    // Handles whose object is gone are dropped, so the front entry can be dereferenced.
    while (!availableObjects.empty() && !availableObjects.front())
        availableObjects.pop_front();
    if (availableObjects.empty())
        throw std::logic_error(fmt::format("{}对象池大小超出上限 {}", TemplateName(), maxSize));
    auto& copy = *availableObjects.front();
    availableObjects.pop_front();
    // The parts are told while the copy is still inactive and under the pool, so they can prepare
    // before it is switched on.
    ForEachPooled(copy, [](IPooledObject& part) { part.OnRequired(); });
    activeObjects.push_back(&copy);
    copy.SetParent(nullptr);
    copy.SetActive(true);
    if (targetScene)
        MoveIntoScene(copy, *targetScene);
    return copy;
}

void SceneObjectPool::ReturnObject(engine::GameObject& activeObject) {
    if (auto* agent = activeObject.GetComponent<TempPoolObjectAgent>();
        agent && agent->owner && agent->owner.Get() != this) {
        agent->owner->ReturnObject(activeObject);
        return;
    }
    // A copy that is not out, such as one given back twice, is ignored and so cannot be queued
    // twice.
    const auto found = std::find(activeObjects.begin(), activeObjects.end(), &activeObject);
    if (found == activeObjects.end())
        return;
    ForEachPooled(activeObject, [](IPooledObject& part) { part.OnRelease(); });
    activeObjects.erase(found);
    availableObjects.emplace_back(activeObject);
    activeObject.SetActive(false);
    activeObject.SetParent(&GetGameObject());
}

void SceneObjectPool::ReturnObject(IPooledObject& poolObject) {
    if (auto* part = dynamic_cast<engine::Component*>(&poolObject))
        ReturnObject(part->GetGameObject());
}

void SceneObjectPool::ReleaseAllObjects() {
    while (!activeObjects.empty())
        ReturnObject(*activeObjects.back());
}

void SceneObjectPool::DisposeAllObjectsAndReset() {
    ReleaseAllObjects();
    // The queue is emptied before the hooks run, so the loop walks a list of its own.
    for (auto& idle : std::exchange(availableObjects, {}))
        if (auto* copy = idle.Get()) {
            ForEachPooled(*copy, [](IPooledObject& part) { part.OnDisposed(); });
            engine::Destroy(*copy);
        }
    Initialize();
}

void SceneObjectPool::Mark(engine::GameObject& object) {
    auto* agent = object.GetComponent<TempPoolObjectAgent>();
    if (!agent)
        agent = &object.AddComponent<TempPoolObjectAgent>();
    agent->owner = this;
}

const std::string& SceneObjectPool::TemplateName() const {
    return IsTemplateAsset || !ObjectTemplate ? templateAsset : ObjectTemplate->Name();
}
