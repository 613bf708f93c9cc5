#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

/// A behaviour on a scene object. The scene calls its life cycle: `Awake` once when its object is first active,
/// `OnEnable` whenever it becomes active and enabled, `Start` before its first `Update`, `Update` and `LateUpdate`
/// each frame while active and enabled, `OnDisable` when that ends, and `OnDestroy` at the end of the frame in
/// which it was destroyed. Its member coroutines end with it.
class Component : public Object {
public:
    Component() = default;
    /// A copy takes the fields, not the place in the scene.
    Component(const Component& other) : Object(other), enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    /// The name of the scene object it is on.
    const std::string& Name() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// True from `OnEnable` to `OnDisable`.
    bool IsActiveAndEnabled() const { return live; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationPause(bool paused) {}

protected:
    /// Its object, which owns it, so that a flow's guards can still reach the object after it is destroyed.
    std::shared_ptr<Object> Anchor() override;

private:
    friend class GameObject;
    friend class SceneManager;
    friend void Destroy(Component&);

    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awakened = false;
    bool started = false;
    bool live = false;
    bool listed = false;
    bool doomed = false;
};

} // namespace engine

#include "engine/scene/GameObject.h"
