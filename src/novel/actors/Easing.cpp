/*
 * Maps easing types to curves over a progress from 0 to 1, and easing names to types. Many curves
 * come from the engine's own set; the quint, circ, in-out elastic, spring and smooth-step ones are
 * computed here. For quint and circ only the out curve is written as a formula, and in and inOut
 * derive the other two from it.
 */
#include "novel/actors/Easing.h"

#include "novel/script/Command.h"

#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace novel {

namespace {

using Curve = std::function<float(float)>;

// Holds the ease by value, so the curve can outlive this call.
Curve engineCurve(engine::Ease ease) {
    return [ease](float t) { return engine::Evaluate(ease, t); };
}

float outQuint(float t) {
    return 1 - std::pow(1 - t, 5.f);
}

float outCirc(float t) {
    return std::sqrt(1 - (t - 1) * (t - 1));
}

// The ends are returned exactly, since the formula alone gives about 0.00008 at 0. Both halves
// meet at 0.5, where the sine is -1.
float inOutElastic(float t) {
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0.f : 1.f;
    constexpr float period = 2 * std::numbers::pi_v<float> / 4.5f;
    if (t < 0.5f)
        return -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * period)) / 2;
    return std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * period) / 2 + 1;
}

// Starts at 0 and ends at 1 but overshoots between, with about 1.05 at t = 0.5. Progress must not
// pass 1, as a negative `rest` has no real power of 2.2.
float spring(float t) {
    const float rest = 1 - t;
    return (std::sin(t * std::numbers::pi_v<float> * (0.2f + 2.5f * t * t * t)) * std::pow(rest, 2.2f) + t) *
           (1 + 1.2f * rest);
}

/// In, out and in-out curves built from one out curve.
Curve in(float (*out)(float)) {
    // Turns the out curve about its middle: outQuint(0.5) is 0.96875, so the in curve gives
    // 0.03125 there.
    return [out](float t) { return 1 - out(1 - t); };
}

// Runs the in form at double speed over the first half and the out form over the second, each
// scaled to half the height. With outQuint, 0.25 gives 0.015625 and 0.75 gives 0.984375.
Curve inOut(float (*out)(float)) {
    return [out](float t) { return t < 0.5f ? (1 - out(1 - 2 * t)) / 2 : (1 + out(2 * t - 1)) / 2; };
}

} // namespace

std::function<float(float)> EasingCurve(EasingType type) {
    using engine::Ease;
    switch (type) {
    case EasingType::SmoothStep: return [](float t) { return t * t * (3 - 2 * t); };
    case EasingType::Spring: return spring;
    case EasingType::EaseInQuad: return engineCurve(Ease::InQuad);
    case EasingType::EaseOutQuad: return engineCurve(Ease::OutQuad);
    case EasingType::EaseInOutQuad: return engineCurve(Ease::InOutQuad);
    case EasingType::EaseInCubic: return engineCurve(Ease::InCubic);
    case EasingType::EaseOutCubic: return engineCurve(Ease::OutCubic);
    case EasingType::EaseInOutCubic: return engineCurve(Ease::InOutCubic);
    case EasingType::EaseInQuart: return engineCurve(Ease::InQuart);
    case EasingType::EaseOutQuart: return engineCurve(Ease::OutQuart);
    case EasingType::EaseInOutQuart: return engineCurve(Ease::InOutQuart);
    case EasingType::EaseInQuint: return in(outQuint);
    case EasingType::EaseOutQuint: return outQuint;
    case EasingType::EaseInOutQuint: return inOut(outQuint);
    case EasingType::EaseInSine: return engineCurve(Ease::InSine);
    case EasingType::EaseOutSine: return engineCurve(Ease::OutSine);
    case EasingType::EaseInOutSine: return engineCurve(Ease::InOutSine);
    case EasingType::EaseInExpo: return engineCurve(Ease::InExpo);
    case EasingType::EaseOutExpo: return engineCurve(Ease::OutExpo);
    case EasingType::EaseInOutExpo: return engineCurve(Ease::InOutExpo);
    case EasingType::EaseInCirc: return in(outCirc);
    case EasingType::EaseOutCirc: return outCirc;
    case EasingType::EaseInOutCirc: return inOut(outCirc);
    case EasingType::EaseInBounce: return engineCurve(Ease::InBounce);
    case EasingType::EaseOutBounce: return engineCurve(Ease::OutBounce);
    case EasingType::EaseInOutBounce: return engineCurve(Ease::InOutBounce);
    case EasingType::EaseInBack: return engineCurve(Ease::InBack);
    case EasingType::EaseOutBack: return engineCurve(Ease::OutBack);
    case EasingType::EaseInOutBack: return engineCurve(Ease::InOutBack);
    case EasingType::EaseInElastic: return engineCurve(Ease::InElastic);
    case EasingType::EaseOutElastic: return engineCurve(Ease::OutElastic);
    case EasingType::EaseInOutElastic: return inOutElastic;
    // Linear has no case of its own and lands here, as does a value outside the list.
    default: return [](float t) { return t; };
    }
}

std::optional<EasingType> ParseEasing(std::string_view name) {
    static constexpr std::string_view families[] = {"Quad", "Cubic", "Quart",  "Quint", "Sine",
                                                    "Expo", "Circ",  "Bounce", "Back",  "Elastic"};
    static constexpr std::string_view directions[] = {"EaseIn", "EaseOut", "EaseInOut"};
    auto lower = ToLowerAscii(name);
    for (auto [text, type] : {std::pair{"linear", EasingType::Linear}, std::pair{"smoothstep", EasingType::SmoothStep},
                              std::pair{"spring", EasingType::Spring}})
        if (lower == text)
            return type;
    // The type is found by counting, not by a table: "EaseOutCubic" is the second direction of the
    // second family, so 4 past EaseInQuad. EasingType must therefore list its values without gaps
    // in the order of these two arrays, or names would select the wrong curves.
    int value = static_cast<int>(EasingType::EaseInQuad);
    for (auto family : families)
        for (auto direction : directions) {
            // Both sides are lowered, so the case a script uses doesn't matter.
            if (lower == ToLowerAscii(std::string(direction) + std::string(family)))
                return static_cast<EasingType>(value);
            ++value;
        }
    return std::nullopt;
}

} // namespace novel
