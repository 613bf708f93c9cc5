#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Graphic.h"

#include <algorithm>
#include <cstddef>
#include <vector>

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
inline void SetLocalScaleX(engine::Transform& transform, float x) {
    transform.localScale.x = x;
}
inline void SetLocalScaleY(engine::Transform& transform, float y) {
    transform.localScale.y = y;
}
void SetPositionX(engine::Transform& transform, float x);
void SetPositionY(engine::Transform& transform, float y);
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

namespace Utils {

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
