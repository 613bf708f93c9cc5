/*
 * Small helpers over scene objects, transforms, layout elements, skeleton animations and widgets.
 * Most are plain reads and writes; the others walk child objects, turn a transform on the ground
 * plane or set up an animation track. Overloads and variants share one worker: the transform form
 * of SetLayerRecursively goes through the object form, the world axis setters through
 * SetPositionAxis, and the icon names through atlasIcon. Helpers that take pointers accept null
 * and do nothing.
 */
#include "core/Extensions/SceneObjectExtension.h"

#include "engine/async/Waits.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"

#include <glm/trigonometric.hpp>

#include <cmath>

void ObjectExtension::SetLayerRecursively(engine::GameObject* gameObject, int layer) {
    if (!gameObject)
        return;
    gameObject->SetLayer(layer);
    for (auto* child : gameObject->Children())
        SetLayerRecursively(child, layer);
}

void ObjectExtension::SetLayerRecursively(engine::Transform* transform, int layer) {
    // The conditional yields a GameObject pointer even for null, so this calls the object overload
    // and not itself.
    SetLayerRecursively(transform ? &transform->GetGameObject() : nullptr, layer);
}

namespace {

// Axis 0 is x and 1 is y. The whole position is read and written back so that the other axis keeps
// its world value.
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

void UIExtension::AddPositionX(engine::Transform& transform, float dx) {
    SetPositionAxis(transform, 0, transform.Position().x + dx);
}

void UIExtension::AddPositionY(engine::Transform& transform, float dy) {
    SetPositionAxis(transform, 1, transform.Position().y + dy);
}

void UIExtension::LookAt2D(engine::Transform& transform, glm::vec2 lookAtPoint2D) {
    // The point's y is a world z, so it is set against PositionZ. From (1, 3) to (3, 5) the offset
    // is (2, 2), a yaw of 45 degrees.
    const glm::vec2 along{lookAtPoint2D.x - transform.Position().x, lookAtPoint2D.y - transform.PositionZ()};
    // A zero offset has no direction; going on would turn the transform to yaw 0.
    if (along == glm::vec2{0, 0})
        return;
    // Facing +z is no turn; facing +x a quarter turn.
    transform.SetYaw(glm::degrees(std::atan2(along.x, along.y)));
    transform.SetRotation(0);
}

void UIExtension::SetFlexibleSize(engine::LayoutElement& layoutElement, glm::vec2 size) {
    layoutElement.flexibleWidth = size.x;
    layoutElement.flexibleHeight = size.y;
}

void UIExtension::SetMinSize(engine::LayoutElement& layoutElement, glm::vec2 size) {
    layoutElement.minWidth = size.x;
    layoutElement.minHeight = size.y;
}

void UIExtension::SetPreferredSize(engine::LayoutElement& layoutElement, glm::vec2 size) {
    layoutElement.preferredWidth = size.x;
    layoutElement.preferredHeight = size.y;
}

glm::vec2 UIExtension::GetFlexibleSize(const engine::LayoutElement& layoutElement) {
    return {layoutElement.flexibleWidth, layoutElement.flexibleHeight};
}

glm::vec2 UIExtension::GetMinSize(const engine::LayoutElement& layoutElement) {
    return {layoutElement.minWidth, layoutElement.minHeight};
}

glm::vec2 UIExtension::GetPreferredSize(const engine::LayoutElement& layoutElement) {
    return {layoutElement.preferredWidth, layoutElement.preferredHeight};
}

namespace {

// An absent colour and an empty one both give no name, so callers never get a bare prefix. No
// separator is added, so the atlas must bring its own slash: "UI/Editor/", "lock_icon_" and "red"
// make "UI/Editor/lock_icon_red".
std::optional<std::string> atlasIcon(std::string_view atlas, std::string_view kind,
                                     const std::optional<std::string>& color) {
    if (!color || color->empty())
        return std::nullopt;
    return std::string(atlas) + std::string(kind) + *color;
}

} // namespace

std::optional<std::string>
SpriteAtlasExtension::GetKeySpriteFromZuroUgcAtlasByColor(std::string_view atlas,
                                                          const std::optional<std::string>& color) {
    return atlasIcon(atlas, "unlock_icon_", color);
}

std::optional<std::string>
SpriteAtlasExtension::GetLockSpriteFromZuroUgcAtlasByColor(std::string_view atlas,
                                                           const std::optional<std::string>& color) {
    return atlasIcon(atlas, "lock_icon_", color);
}

std::shared_ptr<engine::TrackEntry> Utils::SetSkAnim(engine::AnimationState& state, int trackid, std::string_view name,
                                                     bool loop, bool clearTrack) {
    // Has to come before SetAnimation, or it would clear the entry just made.
    if (clearTrack)
        state.ClearTrack(trackid);
    auto entry = state.SetAnimation(trackid, name, loop);
    entry->timeScale = 1;
    return entry;
}

std::shared_ptr<engine::TrackEntry> Utils::SetSkAnimToEndFrameAndPause(engine::AnimationState& state, int trackid,
                                                                       std::string_view name) {
    state.ClearTrack(trackid);
    auto entry = state.SetAnimation(trackid, name, false);
    // Zero speed keeps time from advancing, so the entry stays at the end time set next.
    entry->timeScale = 0;
    entry->trackTime = entry->TrackEnd();
    return entry;
}

engine::Task<> Utils::SetSkAnimAndWaitComplete(engine::AnimationState& state, int traceId, std::string name, bool loop,
                                               bool clearTrack) {
    // The name is a string held in this coroutine's frame, so the view passed on here does not
    // depend on the caller's text.
    auto entry = SetSkAnim(state, traceId, name, loop, clearTrack);
    // The lambda shares ownership of the entry, which keeps it alive for as long as it is polled.
    // With a looping animation the wait ends at the first completion, while the loop plays on.
    co_await engine::WaitUntil([entry] { return entry->IsComplete(); });
}

void Utils::RemoveAllChildObjects(engine::GameObject& parent) {
    for (auto* child : parent.Children())
        engine::Destroy(*child);
}

void Utils::DestroyChildren(engine::GameObject* parent) {
    if (!parent)
        return;
    auto children = parent->Children();
    // Walks from the last child to the first; the iterator gives a pointer, hence the double
    // dereference.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        engine::Destroy(**it);
}

engine::Button& WidgetExtension::Clear(engine::Button& button) {
    button.onClick.Clear();
    // Returns the same button, so a new listener can be added in the same expression.
    return button;
}

void WidgetExtension::CopyTextSettingsFrom(engine::Label* target, const engine::Label* source) {
    if (!target || !source)
        return;
    // Only the fields listed here are carried over and the rest of the target stays as it was, so
    // a new look setting has to be added to this list.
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
    // Comes after all the assignments so that the layout is built once from the complete set.
    target->ForceMeshUpdate();
}
