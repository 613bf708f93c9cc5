/*
 * Passes questions about place and name on to the scene object, and turns a changed enabled flag
 * into a wake or sleep call on the scene manager.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"

namespace engine {

Transform& Component::GetTransform() const {
    return gameObject->GetTransform();
}

const std::string& Component::Name() const {
    return gameObject->Name();
}

std::shared_ptr<Object> Component::Anchor() {
    if (gameObject)
        if (auto owner = gameObject->weak_from_this().lock())
            return owner;
    return Object::Anchor();
}

void Component::SetEnabled(bool value) {
    if (value == enabled)
        return;
    enabled = value;
    // On an inactive object only the flag changes; `Wake` reads it later.
    if (!gameObject || !gameObject->ActiveInHierarchy() || IsDestroyed())
        return;
    if (value)
        SceneManager::Instance().Wake(*this);
    else
        SceneManager::Instance().Deaden(*this);
}

} // namespace engine
