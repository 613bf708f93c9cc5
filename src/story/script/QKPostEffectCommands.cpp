/*
 * Runs the script commands that switch a post effect on or off and move its settings over time.
 * Execute, shared by the four effects, finds the camera's profile, lets SetActive set the switch,
 * then has Modify start a tween for each value the script gave, and waits for them together. The
 * effects write straight into the profile the camera manager hands out, and nothing here restores
 * the earlier values when a command ends. Each command object keeps its tweens, which lets a later
 * run of it cut short one that is still moving.
 */
#include "story/script/QKPostEffectCommands.h"

#include "story/camera/QKCameraManager.h"
#include "story/script/QKPresentationCommands.h"

#include "novel/script/HtmlColor.h"
#include "novel/script/ScriptPlayer.h"

#include "engine/render/PostProcessing.h"

#include <fmt/format.h>

namespace {

using Curve = std::function<float(float)>;

/// One value's tween: the one it had before ends where it stands, the new one starts from there.
template <class T>
void tweenTo(engine::Tween& kept, T& field, T target, float duration, const Curve& curve,
             std::vector<engine::Tween>& started) {
    // Kill rather than Complete: an intensity caught at 1.3 on its way to 2 starts the new tween
    // from 1.3 with no jump.
    kept.Kill();
    // Getter and setter hold a reference to the field, so the profile has to outlive the tween.
    kept = engine::Tweens::To<T>([&field] { return field; }, [&field](T value) { field = value; }, target,
                                 std::chrono::duration<double>(duration));
    kept.SetEase(curve);
    // Two handles on one tween: `kept` for the next run to kill, this one for Execute to wait on
    // and complete.
    started.push_back(kept);
}

/// A colour text that is no colour aims at white.
glm::vec4 colorOrWhite(const std::string& text) {
    return novel::ParseHtmlColor(text).value_or(engine::Color::White()).ToVec4();
}

} // namespace

PostEffectCommand::PostEffectCommand() {
    Declare("", enable);
    Declare("easing", EasingTypeName);
    Declare("time", Duration);
}

engine::Task<> PostEffectCommand::Execute(novel::ScriptPlayer& player) {
    auto camera = player.Services().TryGet<QKCameraManager>();
    auto profile = camera ? camera->PostProcessVolume() : nullptr;
    // No camera manager or no profile ends the command without a word; a false from SetActive ends
    // it before any value is tweened.
    if (!profile || !SetActive(player, *profile))
        co_return;
    auto easing = EasingType::Linear;
    if (EasingTypeName.HasValue()) {
        auto name = EasingTypeName.Get(player);
        // An unknown name costs only a warning; the effect then runs linearly.
        if (auto parsed = EasingTypeExtensions::Parse(name))
            easing = *parsed;
        else
            player.LogWarning(fmt::format("Failed to parse '{}' easing.", name));
    }
    std::vector<engine::Tween> started;
    // Modify starts its tweens before the first wait below, so they run side by side.
    Modify(player, *profile, EasingTypeExtensions::ToEase(easing), Duration.Get(player), started);
    // A stop, a skip or a tap shows the effect as it will end.
    auto hurry = player.Token().EitherSignal();
    // Declared outside the loop so the registrations last until the tweens have been waited for.
    std::vector<engine::CancellationRegistration> registrations;
    for (auto& tween : started)
        registrations.push_back(hurry.Token().Register([tween]() mutable { tween.Complete(); }));
    // One wait after another takes no longer than the longest tween: two started with `time:1` end
    // together after 1 second, not 2.
    for (auto& tween : started)
        co_await tween;
}

Bloom::Bloom() {
    Declare("threshold", threshold);
    Declare("intensity", intensity);
}

// True even when switched off, so `@bloom false intensity:0` still moves the intensity.
bool Bloom::SetActive(novel::ScriptPlayer& player, engine::PostProcessProfile& profile) {
    profile.bloom.active = enable.Get(player);
    return true;
}

void Bloom::Modify(novel::ScriptPlayer& player, engine::PostProcessProfile& profile, const Curve& curve, float duration,
                   std::vector<engine::Tween>& started) {
    auto& bloom = profile.bloom;
    // A value the script left out keeps its field, and a tween still running on it, untouched.
    if (threshold.HasValue())
        tweenTo(thresholdTween, bloom.threshold, threshold.Get(player), duration, curve, started);
    if (intensity.HasValue())
        tweenTo(intensityTween, bloom.intensity, intensity.Get(player), duration, curve, started);
}

ColorAdjustments::ColorAdjustments() {
    Declare("postExposure", postExposure);
    Declare("contrast", contrast);
    Declare("colorFilter", colorFilter);
    Declare("hueShift", hueShift);
    Declare("saturation", saturation);
}

bool ColorAdjustments::SetActive(novel::ScriptPlayer& player, engine::PostProcessProfile& profile) {
    profile.colorAdjustments.active = enable.Get(player);
    return true;
}

void ColorAdjustments::Modify(novel::ScriptPlayer& player, engine::PostProcessProfile& profile, const Curve& curve,
                              float duration, std::vector<engine::Tween>& started) {
    auto& grading = profile.colorAdjustments;
    if (postExposure.HasValue())
        tweenTo(exposureTween, grading.postExposure, postExposure.Get(player), duration, curve, started);
    if (contrast.HasValue())
        tweenTo(contrastTween, grading.contrast, contrast.Get(player), duration, curve, started);
    if (colorFilter.HasValue())
        tweenTo(colorFilterTween, grading.colorFilter, colorOrWhite(colorFilter.Get(player)), duration, curve, started);
    if (hueShift.HasValue())
        tweenTo(hueShiftTween, grading.hueShift, hueShift.Get(player), duration, curve, started);
    if (saturation.HasValue())
        tweenTo(saturationTween, grading.saturation, saturation.Get(player), duration, curve, started);
}

Vignette::Vignette() {
    Declare("color", color);
    Declare("center", center);
    Declare("intensity", intensity);
    Declare("smoothness", smoothness);
    Declare("rounded", rounded);
}

bool Vignette::SetActive(novel::ScriptPlayer& player, engine::PostProcessProfile& profile) {
    profile.vignette.active = enable.Get(player);
    return true;
}

void Vignette::Modify(novel::ScriptPlayer& player, engine::PostProcessProfile& profile, const Curve& curve,
                      float duration, std::vector<engine::Tween>& started) {
    // The colour list is read as red, green, blue with alpha fixed at 1: `color:0.2,0,0` aims at
    // (0.2, 0, 0, 1).
    auto& vignette = profile.vignette;
    // Lists too short for their value leave it alone; an element left empty takes the neutral value.
    if (auto rgb = color.Get(player); color.HasValue() && rgb.size() >= 3)
        tweenTo(colorTween, vignette.color, glm::vec4(rgb[0].value_or(0), rgb[1].value_or(0), rgb[2].value_or(0), 1),
                duration, curve, started);
    // `center:0.5,0.4` aims at (0.5, 0.4); `center:0.5` is one element short and is skipped.
    if (auto xy = center.Get(player); center.HasValue() && xy.size() >= 2)
        tweenTo(centerTween, vignette.center, glm::vec2(xy[0].value_or(0.5f), xy[1].value_or(0.5f)), duration, curve,
                started);
    if (intensity.HasValue())
        tweenTo(intensityTween, vignette.intensity, intensity.Get(player), duration, curve, started);
    if (smoothness.HasValue())
        tweenTo(smoothnessTween, vignette.smoothness, smoothness.Get(player), duration, curve, started);
    // A flag has no in-between, so it flips at once and adds nothing to wait for.
    if (rounded.HasValue())
        vignette.rounded = rounded.Get(player);
}

SpeedLine::SpeedLine() {
    Declare("tiling", tiling);
    Declare("scale", scale);
    Declare("color", color);
}

bool SpeedLine::SetActive(novel::ScriptPlayer& player, engine::PostProcessProfile& profile) {
    // No switch given: `active` keeps its state and the other values are still applied, even to
    // lines that are off.
    if (!enable.HasValue())
        return true;
    profile.speedLines.active = enable.Get(player);
    // False here makes Execute return, so `@speedLine false scale:0.6` leaves the scale alone.
    return profile.speedLines.active;
}

void SpeedLine::Modify(novel::ScriptPlayer& player, engine::PostProcessProfile& profile, const Curve& curve,
                       float duration, std::vector<engine::Tween>& started) {
    auto& lines = profile.speedLines;
    if (tiling.HasValue())
        tweenTo(tilingTween, lines.tiling, tiling.Get(player), duration, curve, started);
    if (scale.HasValue())
        tweenTo(scaleTween, lines.scale, scale.Get(player), duration, curve, started);
    if (color.HasValue())
        tweenTo(colorTween, lines.color, colorOrWhite(color.Get(player)), duration, curve, started);
}

void RegisterPostEffectCommands(novel::CommandRegistry& registry) {
    registry.Register<Bloom>("bloom");
    registry.Register<ColorAdjustments>("coloradj");
    registry.Register<Vignette>("vignette");
    registry.Register<SpeedLine>("speedLine");
}
