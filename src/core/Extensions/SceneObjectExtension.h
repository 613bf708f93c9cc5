#pragma once

#include "engine/async/Task.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/RectTransform.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AnimationState;
class TrackEntry;
} // namespace engine

namespace ObjectExtension {

/// Destroys the object when it still lives, and answers null for the caller to store back.
template <class T>
std::nullptr_t DestroyIfNotNull(const engine::Handle<T>& self) {
    if (T* object = self.Get())
        engine::Destroy(*object);
    return nullptr;
}

/// Sets the layer of the object and of every descendant, depth first in child order.
void SetLayerRecursively(engine::GameObject* gameObject, int layer);
/// The same from the transform's object; nothing for a null transform.
void SetLayerRecursively(engine::Transform* transform, int layer);

} // namespace ObjectExtension

namespace DictionaryExtensionMethodClass {

/// Of the components T on the object and its ancestors, inactive ones included, the one nearest the root.
template <class T>
T* FindTopmostComponentEx(const engine::GameObject& gameObject) {
    T* topmost = nullptr;
    for (const engine::GameObject* object = &gameObject; object; object = object->Parent())
        if (auto found = object->GetComponents<T>(); !found.empty())
            topmost = found.back();
    return topmost;
}

} // namespace DictionaryExtensionMethodClass

namespace UIExtension {

/// A widget's anchored position is its local position: the pivot's offset from its anchors.
inline void SetAnchoredPositionX(engine::RectTransform& rectTransform, float x) {
    rectTransform.localPosition.x = x;
}
inline void SetAnchoredPositionY(engine::RectTransform& rectTransform, float y) {
    rectTransform.localPosition.y = y;
}
/// Its 3D anchored position's depth is its local depth.
inline void SetAnchoredPosition3DZ(engine::RectTransform& rectTransform, float z) {
    rectTransform.localZ = z;
}
inline void SetLocalPositionX(engine::Transform& transform, float x) {
    transform.localPosition.x = x;
}
inline void SetLocalPositionY(engine::Transform& transform, float y) {
    transform.localPosition.y = y;
}
inline void AddLocalPositionX(engine::Transform& transform, float dx) {
    transform.localPosition.x += dx;
}
inline void AddLocalPositionY(engine::Transform& transform, float dy) {
    transform.localPosition.y += dy;
}
inline void SetLocalPositionZ(engine::Transform& transform, float z) {
    transform.localZ = z;
}
inline void AddLocalPositionZ(engine::Transform& transform, float dz) {
    transform.localZ += dz;
}
inline void SetLocalScaleX(engine::Transform& transform, float x) {
    transform.localScale.x = x;
}
inline void SetLocalScaleY(engine::Transform& transform, float y) {
    transform.localScale.y = y;
}
inline void AddLocalScaleX(engine::Transform& transform, float dx) {
    transform.localScale.x += dx;
}
inline void AddLocalScaleY(engine::Transform& transform, float dy) {
    transform.localScale.y += dy;
}
inline void SetLocalScaleZ(engine::Transform& transform, float z) {
    transform.localScaleZ = z;
}
inline void AddLocalScaleZ(engine::Transform& transform, float dz) {
    transform.localScaleZ += dz;
}
/// One axis of the position in the world.
void SetPositionX(engine::Transform& transform, float x);
void SetPositionY(engine::Transform& transform, float y);
void AddPositionX(engine::Transform& transform, float dx);
void AddPositionY(engine::Transform& transform, float dy);
inline void SetPositionZ(engine::Transform& transform, float z) {
    transform.SetPositionZ(z);
}
inline void AddPositionZ(engine::Transform& transform, float dz) {
    transform.SetPositionZ(transform.PositionZ() + dz);
}

/// Turns the transform about the vertical axis to face `lookAtPoint2D`, a point (x, z) of the ground plane, with
/// no other turn left; nothing when it stands on that point already.
void LookAt2D(engine::Transform& transform, glm::vec2 lookAtPoint2D);

/// A layout element's sizes as (width, height).
void SetFlexibleSize(engine::LayoutElement& layoutElement, glm::vec2 size);
void SetMinSize(engine::LayoutElement& layoutElement, glm::vec2 size);
void SetPreferredSize(engine::LayoutElement& layoutElement, glm::vec2 size);
glm::vec2 GetFlexibleSize(const engine::LayoutElement& layoutElement);
glm::vec2 GetMinSize(const engine::LayoutElement& layoutElement);
glm::vec2 GetPreferredSize(const engine::LayoutElement& layoutElement);

/// A point of the plane as a point of the ground, (x, 0, y), and back.
constexpr glm::vec3 ToVector3(glm::vec2 vector2) {
    return {vector2.x, 0, vector2.y};
}
/// (x, `y`, the vector's y).
constexpr glm::vec3 ToVector3(glm::vec2 vector2, float y) {
    return {vector2.x, y, vector2.y};
}
constexpr glm::vec2 ToVector2(glm::vec3 vector3) {
    return {vector3.x, vector3.z};
}

/// Sets the alpha of the graphic's colour as given, unclamped.
inline void SetColorAlpha(engine::Graphic& graphic, float alpha) {
    graphic.color.a = alpha;
}

} // namespace UIExtension

namespace ColorExtension {

/// Sets the alpha of the graphic's colour, clamped to 0..1.
inline void SetAlpha(engine::Graphic& self, float alpha) {
    self.color.a = std::clamp(alpha, 0.0f, 1.0f);
}

} // namespace ColorExtension

namespace SpriteAtlasExtension {

/// An atlas is the folder of the catalogue its pictures lie in ("UI/Editor/"). The workshop's key and lock icons
/// of a colour are named "unlock_icon_" and "lock_icon_" after it; absent for no colour.
std::optional<std::string> GetKeySpriteFromZuroUgcAtlasByColor(std::string_view atlas,
                                                               const std::optional<std::string>& color);
std::optional<std::string> GetLockSpriteFromZuroUgcAtlasByColor(std::string_view atlas,
                                                                const std::optional<std::string>& color);

} // namespace SpriteAtlasExtension

namespace Utils {

/// The picture `name` of an atlas, as a catalogue name.
inline std::string GetSpriteFromAtlasHeXie(std::string_view atlas, std::string_view name) {
    return std::string(atlas) + std::string(name);
}

/// Plays `name` on a track from its start at normal speed, clearing the track first when `clearTrack`.
std::shared_ptr<engine::TrackEntry> SetSkAnim(engine::AnimationState& state, int trackid, std::string_view name,
                                              bool loop = false, bool clearTrack = true);
/// Rests the skeleton on the last pose of `name`, held there.
std::shared_ptr<engine::TrackEntry> SetSkAnimToEndFrameAndPause(engine::AnimationState& state, int trackid,
                                                                std::string_view name);
/// `SetSkAnim`, then waits until that entry has played through once.
engine::Task<> SetSkAnimAndWaitComplete(engine::AnimationState& state, int traceId, std::string name, bool loop = false,
                                        bool clearTrack = true);

/// Destroys the object of every child of `parent`, in child order.
void RemoveAllChildObjects(engine::GameObject& parent);
/// Destroys the children of `parent` from the last to the first; nothing for a null parent.
void DestroyChildren(engine::GameObject* parent);

} // namespace Utils

namespace engine {
class Button;
class Label;
} // namespace engine

namespace WidgetExtension {

/// Removes every click listener of the button and answers it.
engine::Button& Clear(engine::Button& button);

/// Copies the look of `source` to `target`: style, size, auto-sizing, colour, alignment, wrapping, overflow and
/// spacing, then lays the target out again. Nothing when either is missing.
void CopyTextSettingsFrom(engine::Label* target, const engine::Label* source);

} // namespace WidgetExtension
