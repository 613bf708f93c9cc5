/*
 * Keeps the scene tree: who owns whom, in which order, and which objects are active. Each object
 * is owned by one list, its parent's children or its scene's roots, and moves between lists by
 * handing over that shared pointer. A change of flag, parent or scene ends in `RefreshActive`,
 * which works out the new state, has the scene manager run the callbacks and goes on down to the
 * children. Cloning builds a sleeping copy first and wakes it last, while `Destroy` only queues
 * its target for the end of the frame.
 */
#include "engine/scene/GameObject.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

// Empty names are dropped, so "Window//Yes/" gives "Window" and "Yes". The views point into
// `path`, whose text must outlive them.
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> names;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto name = path.substr(0, slash);
        if (!name.empty())
            names.push_back(name);
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return names;
}

} // namespace

// Copies one node, then its children depth first, noting each original and its copy in `map` and
// each new component in `copied`. Parent links are set directly, without `SetParent`, so nothing
// is refreshed on the way.
std::shared_ptr<GameObject> GameObject::CopyTree(const GameObject& original, Scene& scene, CloneMap& map,
                                                 std::vector<Component*>& copied) {
    auto copy = std::make_shared<GameObject>(original.Name(), scene);
    copy->SetTag(original.Tag());
    copy->SetLayer(original.Layer());
    copy->SetActive(original.ActiveSelf());
    map.Add(original, *copy);
    for (const auto& component : original.Components()) {
        const auto* type = ComponentRegistry::Instance().TypeOf(*component);
        auto made = type ? type->Copy(*component) : nullptr;
        if (!made) {
            const Component& unknown = *component;
            throw Error(fmt::format("cannot clone {}: its component {} is not registered", original.Path(),
                                    typeid(unknown).name()));
        }
        map.Add(*component, *made);
        copied.push_back(made.get());
        // The copied `Transform` takes the place of the one the constructor made, so the copy
        // doesn't end up with two.
        copy->Attach(std::move(made));
    }
    for (std::size_t i = 0; i < original.ChildCount(); ++i) {
        auto child = CopyTree(original.Child(i), scene, map, copied);
        child->parent = copy.get();
        copy->children.push_back(std::move(child));
    }
    return copy;
}

GameObject& GameObject::Create(std::string name) {
    return SceneManager::Instance().ActiveScene().CreateRoot(std::move(name));
}

GameObject& GameObject::Create(std::string name, GameObject& parent) {
    auto& made = parent.GetScene().CreateRoot(std::move(name));
    made.SetParent(&parent);
    return made;
}

GameObject::GameObject(std::string name, Scene& scene) : name(std::move(name)), scene(&scene) {
    // Put in by hand, since `Attach` replaces the front component when given a `Transform` and so
    // counts on one being there.
    auto made = std::make_shared<Transform>();
    made->gameObject = this;
    transform = made.get();
    components.push_back(std::move(made));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
    if (value == activeSelf)
        return;
    activeSelf = value;
    RefreshActive();
}

void GameObject::RefreshActive() {
    // The parent's flag already sums up all its ancestors, so one look up is enough. A root
    // follows its scene, which keeps a loading scene asleep.
    bool should = activeSelf && !IsDestroyed() && (parent ? parent->activeInHierarchy : scene->awake);
    if (should == activeInHierarchy)
        return;
    // Set before the callbacks, so that a nested call compares with the new state and doesn't run
    // them twice.
    activeInHierarchy = should;
    auto keep = weak_from_this().lock();
    auto& manager = SceneManager::Instance();
    if (should)
        manager.Awaken(*this);
    else
        manager.Quit(*this);
    // A callback may have turned this object back already; its own call then carried on from there.
    if (activeInHierarchy != should)
        return;
    // A child that a callback moved elsewhere was refreshed by its own `SetParent`.
    for (auto* child : Children())
        if (child->parent == this)
            child->RefreshActive();
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> list;
    list.reserve(children.size());
    for (const auto& child : children)
        list.push_back(child.get());
    return list;
}

// The list that owns this object. It follows `parent` and `scene`, so a move must fetch it once
// before changing them and again after.
std::vector<std::shared_ptr<GameObject>>& GameObject::Siblings() const {
    return parent ? parent->children : scene->roots;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (auto* object = parent; object; object = object->parent)
        if (object == &ancestor)
            return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == this || (newParent && newParent->IsChildOf(*this)))
        throw std::invalid_argument(fmt::format("{} cannot be placed below itself", Path()));
    auto& siblings = Siblings();
    auto found = std::ranges::find_if(siblings, [this](const auto& each) { return each.get() == this; });
    if (found == siblings.end())
        throw std::logic_error(fmt::format("{} is not in its scene", Path()));
    // Holds the object while it is in neither list; without it the erase could free it.
    auto self = std::move(*found);
    siblings.erase(found);
    parent = newParent;
    if (newParent && &newParent->GetScene() != scene)
        MoveToScene(newParent->GetScene());
    Siblings().push_back(std::move(self));
    RefreshActive();
}

// Changes only the scene pointers, one in each node of the subtree. Moving the owning pointer to
// another list is left to the caller.
void GameObject::MoveToScene(Scene& target) {
    scene = &target;
    for (const auto& child : children)
        child->MoveToScene(target);
}

int GameObject::SiblingIndex() const {
    const auto& siblings = Siblings();
    auto found = std::ranges::find_if(siblings, [this](const auto& each) { return each.get() == this; });
    return static_cast<int>(found - siblings.begin());
}

// Rotates the stretch between the two places, so the others keep their order. With A B C D, moving
// A to 2 gives B C A D, and moving D to 1 gives A D B C.
void GameObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    auto from = static_cast<std::size_t>(SiblingIndex());
    auto to = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size()) - 1));
    if (from < to)
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    else if (to < from)
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
}

// Takes the first child of each name and doesn't turn back: of two siblings named "Window" only
// the first is searched for the rest of the path.
GameObject* GameObject::Find(std::string_view path) const {
    auto* object = const_cast<GameObject*>(this);
    for (auto name : splitPath(path)) {
        auto found = std::ranges::find_if(object->children, [name](const auto& child) { return child->name == name; });
        if (found == object->children.end())
            return nullptr;
        object = found->get();
    }
    return object;
}

std::string GameObject::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

Component& GameObject::Attach(std::shared_ptr<Component> component) {
    component->gameObject = this;
    auto& added = *component;
    if (auto* replacement = dynamic_cast<Transform*>(component.get())) {
        // The old transform is held here through its `OnDisable`, which already sees the new one
        // in place.
        auto old = std::move(components.front());
        components.front() = std::move(component);
        transform = replacement;
        SceneManager::Instance().Deaden(*old);
        old->EndLife();
    } else {
        components.push_back(std::move(component));
    }
    // On an inactive object the component stays asleep until `RefreshActive` wakes it with the
    // rest.
    if (activeInHierarchy)
        SceneManager::Instance().Wake(added);
    return added;
}

GameObject& GameObject::Clone(GameObject* newParent) const {
    auto& target = newParent ? newParent->GetScene() : SceneManager::Instance().ActiveScene();
    CloneMap map;
    std::vector<Component*> copied;
    // Built apart and inactive, so that nothing wakes before the handles point into the copy.
    Scene building("");
    auto copy = CopyTree(*this, building, map, copied);
    // A second pass, because a handle may point to an object copied later than the one that holds
    // it; only now is the map complete.
    for (auto* component : copied)
        if (const auto* type = ComponentRegistry::Instance().TypeOf(*component))
            for (const auto* field : type->AllFields())
                if (field->remap)
                    field->remap(*component, map);
    // The copy must leave `building` before that local scene ends, and needs its parent and scene
    // set before `Siblings` can name the right list.
    copy->MoveToScene(target);
    copy->parent = newParent;
    copy->Siblings().push_back(copy);
    copy->RefreshActive();
    return *copy;
}

void Destroy(GameObject& object) {
    if (object.doomed || object.IsDestroyed())
        return;
    // The flag keeps a second call from queueing it again. The queue holds weak references, so an
    // object freed earlier is just skipped.
    object.doomed = true;
    SceneManager::Instance().doomed.push_back(object.weak_from_this());
}

void Destroy(Component& component) {
    if (component.doomed || component.IsDestroyed())
        return;
    if (&component == &component.GetTransform())
        throw std::logic_error("a transform goes only with its object");
    component.doomed = true;
    SceneManager::Instance().doomed.push_back(component.weak_from_this());
}

} // namespace engine
