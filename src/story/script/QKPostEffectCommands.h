#pragma once

#include "novel/script/Command.h"

#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace engine {
struct PostProcessProfile;
}

/// What the four effect commands share: the switch, the easing and the time, and tweens that jump to their end
/// when the script is skipped.
class PostEffectCommand : public novel::WaitingCommand {
public:
    PostEffectCommand();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;

    novel::BooleanParameter enable{true};
    novel::StringParameter EasingTypeName;
    novel::DecimalParameter Duration{0.35f};

protected:
    /// Turns the effect on or off; false when nothing more is to change.
    virtual bool SetActive(novel::ScriptPlayer& player, engine::PostProcessProfile& profile) = 0;
    /// Starts a tween for each value given, from where the effect stands, over the command's time and easing.
    virtual void Modify(novel::ScriptPlayer& player, engine::PostProcessProfile& profile,
                        const std::function<float(float)>& curve, float duration,
                        std::vector<engine::Tween>& started) = 0;
};

/// `@bloom intensity:2 threshold:0.8 time:1`.
class Bloom : public PostEffectCommand {
public:
    Bloom();
    novel::DecimalParameter threshold;
    novel::DecimalParameter intensity;

protected:
    bool SetActive(novel::ScriptPlayer& player, engine::PostProcessProfile& profile) override;
    void Modify(novel::ScriptPlayer& player, engine::PostProcessProfile& profile,
                const std::function<float(float)>& curve, float duration, std::vector<engine::Tween>& started) override;

private:
    engine::Tween thresholdTween, intensityTween;
};

/// `@coloradj saturation:-100 colorFilter:#FFE0C0`.
class ColorAdjustments : public PostEffectCommand {
public:
    ColorAdjustments();
    novel::DecimalParameter postExposure;
    novel::DecimalParameter contrast;
    novel::StringParameter colorFilter;
    novel::DecimalParameter hueShift;
    novel::DecimalParameter saturation;

protected:
    bool SetActive(novel::ScriptPlayer& player, engine::PostProcessProfile& profile) override;
    void Modify(novel::ScriptPlayer& player, engine::PostProcessProfile& profile,
                const std::function<float(float)>& curve, float duration, std::vector<engine::Tween>& started) override;

private:
    engine::Tween exposureTween, contrastTween, hueShiftTween, saturationTween, colorFilterTween;
};

/// `@vignette intensity:0.5 color:0.2,0,0 center:0.5,0.4 rounded:true`.
class Vignette : public PostEffectCommand {
public:
    Vignette();
    novel::DecimalListParameter color;
    novel::DecimalListParameter center;
    novel::DecimalParameter intensity;
    novel::DecimalParameter smoothness;
    novel::BooleanParameter rounded;

protected:
    bool SetActive(novel::ScriptPlayer& player, engine::PostProcessProfile& profile) override;
    void Modify(novel::ScriptPlayer& player, engine::PostProcessProfile& profile,
                const std::function<float(float)>& curve, float duration, std::vector<engine::Tween>& started) override;

private:
    engine::Tween colorTween, centerTween, intensityTween, smoothnessTween;
};

/// `@speedLine true scale:0.6`: without the switch the lines stay as they are; `@speedLine false` turns them off
/// and changes nothing else.
class SpeedLine : public PostEffectCommand {
public:
    SpeedLine();
    novel::DecimalParameter tiling;
    novel::DecimalParameter scale;
    novel::StringParameter color;

protected:
    bool SetActive(novel::ScriptPlayer& player, engine::PostProcessProfile& profile) override;
    void Modify(novel::ScriptPlayer& player, engine::PostProcessProfile& profile,
                const std::function<float(float)>& curve, float duration, std::vector<engine::Tween>& started) override;

private:
    engine::Tween tilingTween, scaleTween, colorTween;
};

/// The effect commands under their script names.
void RegisterPostEffectCommands(novel::CommandRegistry& registry);
