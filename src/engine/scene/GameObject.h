#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class Transform;

/// Destroys the object and its descendants, or the component, at the end of the frame.
void Destroy(GameObject& object);
void Destroy(Component& component);

/// A node of the scene tree: a name, a tag, an active flag, its components and its children, in sibling order.
/// Made through `Create`, owned by its parent or its scene, and gone at the end of the frame it is destroyed in.
class GameObject final : public Object {
public:
    /// A new object, the last root of the active scene.
    static GameObject& Create(std::string name = "GameObject");
    /// A new object, the last child of `parent`.
    static GameObject& Create(std::string name, GameObject& parent);

    GameObject(std::string name, Scene& scene);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    /// Its own flag.
    bool ActiveSelf() const { return activeSelf; }
    /// Its own flag and those of all its ancestors.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    Transform& GetTransform() const { return *transform; }
    Scene& GetScene() const { return *scene; }

    GameObject* Parent() const { return parent; }
    /// Moves it to the end of `newParent`'s children, or among the roots of its scene when null. Keeps its local
    /// position. Throws `std::invalid_argument` when `newParent` is itself or below it.
    void SetParent(GameObject* newParent);
    std::size_t ChildCount() const { return children.size(); }
    GameObject& Child(std::size_t index) const { return *children.at(index); }
    /// A copy of the list, safe to walk while the tree changes.
    std::vector<GameObject*> Children() const;
    bool IsChildOf(const GameObject& ancestor) const;
    int SiblingIndex() const;
    /// Clamped to the siblings that exist.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

    /// The descendant at `path` ("Window/Buttons/Yes"), inactive ones included; a trailing "/" is allowed and the
    /// empty path is this object. Null when there is none.
    GameObject* Find(std::string_view path) const;
    /// From the root: "Canvas/Window/Title".
    std::string Path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        auto& added = *component;
        Attach(std::move(component));
        return added;
    }
    /// Adds a component made elsewhere, as the loader does. A `Transform` replaces the current one, values and all.
    Component& Attach(std::shared_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components)
            if (auto* found = dynamic_cast<T*>(component.get()))
                return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components)
            if (auto* each = dynamic_cast<T*>(component.get()))
                found.push_back(each);
        return found;
    }
    /// Looks in this object, then depth first in its descendants; inactive objects only with `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy)
            return nullptr;
        if (auto* found = GetComponent<T>())
            return found;
        for (const auto& child : children)
            if (auto* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    /// Looks in this object, then in its ancestors from the nearest; inactive objects only with `includeInactive`.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (auto* object = this; object; object = object->parent)
            if (includeInactive || object->activeInHierarchy)
                if (auto* found = object->GetComponent<T>())
                    return found;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components; }

    /// A copy of this object with its components and descendants, the last child of `newParent` (or a root of the
    /// active scene). Handles between the copied objects point into the copy. Every component must be registered.
    GameObject& Clone(GameObject* newParent = nullptr) const;

private:
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend void Destroy(GameObject&);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy)
            return;
        for (auto* each : GetComponents<T>())
            found.push_back(each);
        for (const auto& child : children)
            child->CollectInChildren(found, includeInactive);
    }
    static std::shared_ptr<GameObject> CopyTree(const GameObject& original, Scene& scene, class CloneMap& map,
                                                std::vector<Component*>& copied);
    void RefreshActive();
    std::vector<std::shared_ptr<GameObject>>& Siblings() const;
    void MoveToScene(Scene& target);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool doomed = false;
    Scene* scene;
    GameObject* parent = nullptr;
    Transform* transform = nullptr;
    std::vector<std::shared_ptr<Component>> components;
    std::vector<std::shared_ptr<GameObject>> children;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject->GetComponentInParent<T>(includeInactive);
}

} // namespace engine

#include "engine/scene/Transform.h"
