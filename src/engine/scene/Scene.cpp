/*
 * Runs the life cycle of scene objects and swaps one scene for the next. Objects that turn active
 * come in through `Awaken` and `Wake`, which put their components on the `live` list; the
 * scheduler's phases then walk that list for `Start`, `Update` and `LateUpdate`, and the end of
 * the frame empties the `doomed` queue. Callbacks may add, disable or destroy things at any point,
 * so loops go by index or over copies, and state is set before a call and checked again after it.
 */
#include "engine/scene/Scene.h"

#include "engine/Log.h"
#include "engine/assets/Loader.h"
#include "engine/assets/Reflection.h"

#include <malloc.h>

#include <algorithm>

namespace engine {

GameObject& Scene::CreateRoot(std::string rootName) {
    auto made = std::make_shared<GameObject>(std::move(rootName), *this);
    auto& root = *made;
    // Listed before the refresh, so that an `Awake` can already find it and its siblings.
    roots.push_back(std::move(made));
    root.RefreshActive();
    return root;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> list;
    for (const auto& root : roots)
        list.push_back(root.get());
    return list;
}

// Splits "/Canvas/Window/Title" into "Canvas" and "Window/Title". When the rest is missing below
// one root, the next root of the same name is tried; with no rest, the root itself is the answer.
GameObject* Scene::Find(std::string_view path) const {
    while (path.starts_with('/'))
        path.remove_prefix(1);
    auto slash = path.find('/');
    auto first = path.substr(0, slash);
    auto rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const auto& root : roots)
        if (root->Name() == first)
            if (auto* found = root->Find(rest))
                return found;
    return nullptr;
}

SceneManager& SceneManager::Instance() {
    static SceneManager manager;
    return manager;
}

SceneManager::SceneManager() : active(std::make_unique<Scene>("Untitled")) {
    // Both scenes start awake, so objects made before the first load wake at once.
    active->awake = true;
    persistent.awake = true;
    auto& scheduler = Scheduler::Instance();
    updateHook = scheduler.OnPhase(Phase::Update, [this] { Update(); });
    lateUpdateHook = scheduler.OnPhase(Phase::LateUpdate, [this] { LateUpdate(); });
    endOfFrameHook = scheduler.OnPhase(Phase::EndOfFrame, [this] { EndOfFrame(); });
}

// Moves the root out of the reach of `LoadScene`, which destroys only the active scene's roots.
// Its components get no callbacks from the move.
void SceneManager::MakePersistent(GameObject& root) {
    if (root.Parent())
        throw std::invalid_argument(fmt::format("{} is not a root", root.Path()));
    if (&root.GetScene() == &persistent)
        return;
    auto& roots = root.GetScene().roots;
    auto found = std::ranges::find_if(roots, [&root](const auto& each) { return each.get() == &root; });
    auto keep = std::move(*found);
    roots.erase(found);
    root.MoveToScene(persistent);
    persistent.roots.push_back(std::move(keep));
}

// Name and progress are taken by value because the coroutine runs on after its caller's arguments
// are gone. Loading fills the first nine tenths of the progress: a loader at 0.5 reports 0.45.
Task<> SceneManager::LoadScene(std::string name, std::function<void(float)> progress) {
    auto report = [&progress](float done) {
        if (progress)
            progress(done);
    };
    report(0);
    // One frame for a loading screen to show before the work.
    co_await NextFrame();
    auto next = std::make_unique<Scene>(name);
    Loader::LoadScene("Scenes/" + name, *next, [&report](float done) { report(done * 0.9f); });
    // Swapped only once loading has succeeded, so a loader that throws leaves the old scene in
    // place. The swap comes before the destroying, so an object that an `OnDestroy` creates lands
    // in the new scene, not the dying one.
    auto old = std::move(active);
    active = std::move(next);
    for (auto* root : old->Roots())
        DestroyNow(*root);
    old.reset();
    // The allocator keeps what the old scene freed for itself unless asked; scene after scene, that is what grows.
    malloc_trim(0);
    // Until here the new scene's objects slept, so their `Awake` runs with the whole scene loaded
    // and the old one gone.
    active->awake = true;
    for (auto* root : active->Roots())
        root->RefreshActive();
    report(1);
    Log::Info("[SceneLoad] {}", name);
    sceneLoaded.Invoke(*active);
}

GameObject* SceneManager::Find(std::string_view path) const {
    if (auto* found = active->Find(path))
        return found;
    return persistent.Find(path);
}

namespace {

// Parents come before their children, and inactive objects count too.
void collectTagged(GameObject& object, std::string_view tag, std::vector<GameObject*>& found) {
    if (object.CompareTag(tag))
        found.push_back(&object);
    for (auto* child : object.Children())
        collectTagged(*child, tag, found);
}

} // namespace

std::vector<GameObject*> SceneManager::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const Scene* scene : {static_cast<const Scene*>(active.get()), &persistent})
        for (auto* root : scene->Roots())
            collectTagged(*root, tag, found);
    return found;
}

GameObject* SceneManager::FindWithTag(std::string_view tag) const {
    auto found = FindAllWithTag(tag);
    return found.empty() ? nullptr : found.front();
}

void SceneManager::SendFocus(bool focused) {
    Broadcast(&Component::OnApplicationFocus, focused, "OnApplicationFocus");
}

void SceneManager::SendPause(bool paused) {
    Broadcast(&Component::OnApplicationPause, paused, "OnApplicationPause");
}

void SceneManager::Broadcast(void (Component::*call)(bool), bool value, const char* what) {
    // The count is fixed at the start, so components enabled by a callback aren't told. Indices
    // stay good when the list grows; iterators would not.
    for (std::size_t i = 0, count = live.size(); i < count; ++i)
        if (auto component = live[i].lock(); component && component->live) {
            try {
                (component.get()->*call)(value);
            } catch (const std::exception& error) {
                Log::Error("{} on {} failed: {}", what, component->GetGameObject().Path(), error.what());
            }
        }
}

void SceneManager::Reset() {
    for (Scene* scene : {active.get(), &persistent})
        for (auto* root : scene->Roots())
            DestroyNow(*root);
    // Clears what is still queued while the old scene stands, since destroying an object needs its
    // scene's list of roots.
    EndOfFrame();
    active = std::make_unique<Scene>("Untitled");
    active->awake = true;
    live.clear();
}

// Keeps one failing component from stopping the pass for the others. `Cancelled` is no failure,
// only a wait that ended with its object, and goes unlogged.
void SceneManager::Call(Component& component, void (Component::*call)(), const char* what) {
    try {
        (component.*call)();
    } catch (const Cancelled&) {
    } catch (const std::exception& error) {
        const auto* type = ComponentRegistry::Instance().TypeOf(component);
        Log::Error("{} of {} on {} failed: {}", what, type ? type->Name() : typeid(component).name(),
                   component.GetGameObject().Path(), error.what());
    }
}

void SceneManager::Update() {
    // Components enabled during the pass wait for the next frame.
    for (std::size_t i = 0, count = live.size(); i < count; ++i) {
        auto component = live[i].lock();
        if (!component || !component->live)
            continue;
        if (!component->started) {
            // Set before the call, so a `Start` that throws isn't tried again each frame.
            component->started = true;
            Call(*component, &Component::Start, "Start");
            // `Start` may have disabled or destroyed its own component.
            if (!component->live)
                continue;
        }
        Call(*component, &Component::Update, "Update");
    }
    // Components that went quiet leave the list here, after the walk, and clearing `listed` lets
    // `Enliven` add them again. One switched off and on before this point keeps its single entry
    // and isn't updated twice a frame.
    std::erase_if(live, [](const auto& weak) {
        auto component = weak.lock();
        if (component && component->live)
            return false;
        if (component)
            component->listed = false;
        return true;
    });
}

void SceneManager::LateUpdate() {
    // A component first enabled during this frame's `Update` has had no `Start` yet and is passed
    // over.
    for (std::size_t i = 0, count = live.size(); i < count; ++i)
        if (auto component = live[i].lock(); component && component->live && component->started)
            Call(*component, &Component::LateUpdate, "LateUpdate");
}

void SceneManager::EndOfFrame() {
    // Destroying may doom more objects; they go in this same pass.
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        auto object = doomed[i].lock();
        if (!object || object->IsDestroyed())
            continue;
        if (auto* gameObject = dynamic_cast<GameObject*>(object.get()))
            DestroyNow(*gameObject);
        else if (auto* component = dynamic_cast<Component*>(object.get()))
            DestroyNow(*component);
    }
    doomed.clear();
}

void SceneManager::Wake(Component& component) {
    auto keep = component.weak_from_this().lock();
    if (!component.awakened) {
        // Set first, so that an `Awake` that sets off another `Wake` of its component doesn't run
        // twice.
        component.awakened = true;
        Call(component, &Component::Awake, "Awake");
    }
    // Checked after `Awake`, which may have disabled or destroyed the component, switched off its
    // object or already brought it to life.
    if (component.enabled && !component.live && !component.IsDestroyed() &&
        component.GetGameObject().ActiveInHierarchy())
        Enliven(component);
}

void SceneManager::Enliven(Component& component) {
    component.live = true;
    if (!component.listed) {
        component.listed = true;
        live.push_back(std::static_pointer_cast<Component>(component.shared_from_this()));
    }
    Call(component, &Component::OnEnable, "OnEnable");
}

void SceneManager::Deaden(Component& component) {
    if (!component.live)
        return;
    // The entry in the `live` list stays until the sweep in `Update`; the passes skip it by this
    // flag.
    component.live = false;
    Call(component, &Component::OnDisable, "OnDisable");
}

void SceneManager::Awaken(GameObject& object) {
    // A copy, as callbacks may change the list. A component added meanwhile is woken by `Attach`,
    // the object being active already.
    auto components = object.components;
    for (const auto& component : components) {
        if (!object.activeInHierarchy)
            return;
        if (!component->IsDestroyed())
            Wake(*component);
    }
}

void SceneManager::Quit(GameObject& object) {
    auto components = object.components;
    for (const auto& component : components) {
        if (object.activeInHierarchy)
            return;
        Deaden(*component);
    }
}

namespace {

void collectTree(GameObject& object, std::vector<std::shared_ptr<GameObject>>& tree) {
    tree.push_back(std::static_pointer_cast<GameObject>(object.shared_from_this()));
    for (auto* child : object.Children())
        collectTree(*child, tree);
}

} // namespace

void SceneManager::DestroyNow(GameObject& object) {
    if (object.IsDestroyed())
        return;
    // Keeps a `Destroy` from one of the callbacks below from queueing the object again.
    object.doomed = true;
    std::vector<std::shared_ptr<GameObject>> tree;
    collectTree(object, tree);
    // Every callback runs while the whole tree still stands, then the waits of its coroutines unwind.
    for (const auto& each : tree) {
        // Set by hand for each object, because `Quit` stops as soon as it finds its object active.
        each->activeInHierarchy = false;
        Quit(*each);
    }
    for (const auto& each : tree)
        for (const auto& component : std::vector(each->components))
            if (component->awakened && !component->IsDestroyed())
                Call(*component, &Component::OnDestroy, "OnDestroy");
    for (const auto& each : tree) {
        for (const auto& component : std::vector(each->components))
            component->EndLife();
        each->EndLife();
    }
    // Only the top is unlinked; the descendants stay in their parents' lists and go with it once
    // `tree` lets go.
    auto& siblings = object.Siblings();
    std::erase_if(siblings, [&object](const auto& each) { return each.get() == &object; });
}

void SceneManager::DestroyNow(Component& component) {
    if (component.IsDestroyed())
        return;
    // Holds the component past its removal from the list, which may drop the last other reference.
    auto keep = component.weak_from_this().lock();
    Deaden(component);
    if (component.awakened)
        Call(component, &Component::OnDestroy, "OnDestroy");
    component.EndLife();
    auto& components = component.GetGameObject().components;
    std::erase_if(components, [&component](const auto& each) { return each.get() == &component; });
}

} // namespace engine
