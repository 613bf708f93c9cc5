#pragma once

#include "engine/tween/Ease.h"

/// How a UI change plays out: its length in seconds, its easing, and whether it follows the game's time scale.
struct UITween {
    float duration = 0;
    engine::Ease ease = engine::Ease::OutQuad;
    bool scaled = true;
};
