#include "core/Extensions/SceneObjectExtension.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"

void ObjectExtension::SetLayerRecursively(engine::GameObject* gameObject, int layer) {
    if (!gameObject)
        return;
    gameObject->SetLayer(layer);
    for (auto* child : gameObject->Children())
        SetLayerRecursively(child, layer);
}

namespace {

void SetPositionAxis(engine::Transform& transform, int axis, float value) {
    auto position = transform.Position();
    position[axis] = value;
    transform.SetPosition(position);
}

} // namespace

void UIExtension::SetPositionX(engine::Transform& transform, float x) {
    SetPositionAxis(transform, 0, x);
}

void UIExtension::SetPositionY(engine::Transform& transform, float y) {
    SetPositionAxis(transform, 1, y);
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

engine::Button& WidgetExtension::Clear(engine::Button& button) {
    button.onClick.Clear();
    return button;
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
