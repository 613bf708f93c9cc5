#pragma once

#include "engine/scene/GameObject.h"
#include "engine/widgets/RectTransform.h"

#include <string>

namespace engine::testing {

/// A widget below `parent` at `anchors`, of `size`, its pivot `position` from them.
inline GameObject& AddWidget(GameObject& parent, std::string name, Anchors anchors, glm::vec2 size,
                             glm::vec2 position = {}) {
    auto& object = GameObject::Create(std::move(name), parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchors = anchors;
    rect.sizeDelta = size;
    rect.localPosition = position;
    return object;
}

} // namespace engine::testing
