#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace novel {

/// The easing curves that scripts name, in the order scripts number them.
enum class EasingType {
    Linear,
    SmoothStep,
    Spring,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
};

/// The curve of an easing, 0 to 1 over 0 to 1: SmoothStep eases in and out, Spring overshoots and settles, the
/// rest follow their family and direction. A value that is no member runs linearly.
std::function<float(float)> EasingCurve(EasingType type);
/// The easing of that name ("EaseInOutSine"), in any case; absent for a name that is none.
std::optional<EasingType> ParseEasing(std::string_view name);

} // namespace novel
