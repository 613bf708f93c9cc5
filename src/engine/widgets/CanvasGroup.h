#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Fades, disables or lets rays through a whole branch of widgets. Groups multiply down the tree unless one
/// ignores those above it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// What the groups on `object` and above it add up to.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject& object);
};

} // namespace engine
