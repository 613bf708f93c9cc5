#include "core/Extensions/SceneObjectExtension.h"

#include "engine/widgets/Label.h"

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

void WidgetExtension::CopyTextSettingsFrom(engine::Label* target, const engine::Label* source) {
    if (!target || !source)
        return;
    target->style = source->style;
    target->fontSize = source->fontSize;
    target->minSize = source->minSize;
    target->maxSize = source->maxSize;
    target->autoSize = source->autoSize;
    target->color = source->color;
    target->richText = source->richText;
    target->align = source->align;
    target->verticalAlign = source->verticalAlign;
    target->overflow = source->overflow;
    target->wrap = source->wrap;
    target->paragraphSpacing = source->paragraphSpacing;
    target->ForceMeshUpdate();
}
