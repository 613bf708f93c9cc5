#include "core/Extensions/SceneObjectExtension.h"

void ObjectExtension::SetLayerRecursively(engine::GameObject* gameObject, int layer) {
    if (!gameObject)
        return;
    gameObject->SetLayer(layer);
    for (auto* child : gameObject->Children())
        SetLayerRecursively(child, layer);
}

void UIExtension::SetPositionX(engine::Transform& transform, float x) {
    auto position = transform.Position();
    position.x = x;
    transform.SetPosition(position);
}

void UIExtension::SetPositionY(engine::Transform& transform, float y) {
    auto position = transform.Position();
    position.y = y;
    transform.SetPosition(position);
}

void Utils::RemoveAllChildObjects(engine::GameObject& parent) {
    for (auto* child : parent.Children())
        engine::Destroy(*child);
}

void Utils::DestroyChildren(engine::GameObject* parent) {
    if (!parent)
        return;
    auto children = parent->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        engine::Destroy(**it);
}
