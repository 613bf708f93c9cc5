#pragma once

namespace engine {

/// How a tween moves from start to end over its time.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased fraction at `t` in [0, 1]: 0 at 0 and 1 at 1, overshooting for back and elastic.
float Evaluate(Ease ease, float t);

} // namespace engine
