#pragma once

#include "engine/Delegate.h"
#include "engine/async/Task.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// The roots loaded together from one scene asset.
class Scene {
public:
    explicit Scene(std::string name) : name(std::move(name)) {}
    Scene(const Scene&) = delete;

    const std::string& Name() const { return name; }
    /// A new object, the last root of this scene.
    GameObject& CreateRoot(std::string name);
    std::vector<GameObject*> Roots() const;
    /// The root at `path`'s first name, then below it. Inactive objects included.
    GameObject* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class SceneManager;

    std::string name;
    std::vector<std::shared_ptr<GameObject>> roots;
    /// Its objects wake only once it is the active or the persistent scene.
    bool awake = false;
};

/// The scenes, the life cycle of their components and the destruction queue. It runs in the update, late update and
/// end-of-frame phases of the main loop.
class SceneManager {
public:
    static SceneManager& Instance();

    Scene& ActiveScene() { return *active; }
    /// Holds the roots that survive scene loads.
    Scene& PersistentScene() { return persistent; }
    /// Moves a root into the persistent scene.
    void MakePersistent(GameObject& root);

    /// Replaces the active scene by the scene `name`, the asset "Scenes/<name>"; the persistent roots stay.
    /// `progress` hears from 0 to 1. The old scene is destroyed before the new one wakes.
    Task<> LoadScene(std::string name, std::function<void(float)> progress = {});

    /// An object at `path` from a root of any scene, the persistent one last. Inactive objects included.
    GameObject* Find(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;

    /// Destroys at once, before the end of the frame: for an object that never woke, such as a failed build.
    void DestroyImmediately(GameObject& object) { DestroyNow(object); }

    void SendFocus(bool focused);
    void SendPause(bool paused);

    /// Destroys every object of every scene at once and starts an empty active scene: a test's fresh start.
    void Reset();

    /// After a scene has loaded and woken.
    Event<Scene&> sceneLoaded;

private:
    friend class GameObject;
    friend class Component;
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);

    SceneManager();

    void Update();
    void LateUpdate();
    void EndOfFrame();
    void Wake(Component& component);
    void Enliven(Component& component);
    void Deaden(Component& component);
    void Awaken(GameObject& object);
    void Quit(GameObject& object);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void Call(Component& component, void (Component::*call)(), const char* what);
    void Broadcast(void (Component::*call)(bool), bool value, const char* what);

    Scene persistent{"DontDestroyOnLoad"};
    std::unique_ptr<Scene> active;
    std::vector<std::weak_ptr<Component>> live;
    std::vector<std::weak_ptr<Object>> doomed;
    PhaseHook updateHook, lateUpdateHook, endOfFrameHook;
};

} // namespace engine
