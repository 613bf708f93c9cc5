#pragma once

#include "novel/script/Command.h"

#include "engine/async/Task.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A panel that takes parameters from scripts through `@showUIParams`.
class IParameterized {
public:
    virtual ~IParameterized() = default;
    /// `asap`: the script asked to finish at once, so nothing should animate.
    virtual engine::Task<> SetUIParameters(std::vector<std::string> parameters, bool asap) = 0;
};

/// The title scene's backdrop with its presenter, as the scripts of that scene drive it.
class ITitleBackdrop {
public:
    virtual ~ITitleBackdrop() = default;
    /// Fades the presenter out over `seconds`, then switches it off; at once for 0.
    virtual engine::Task<> HideCharacter(float seconds) = 0;
    virtual void EnableFreeLook(bool enable) = 0;
};

/// The script's names of easing curves, in the order scripts number them.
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

namespace EasingTypeExtensions {
/// The tween curve of a script easing: 0 to 1 over 0 to 1. Linear, SmoothStep and unknown values run linearly;
/// Spring springs out like out-elastic.
std::function<float(float)> ToEase(EasingType type);
/// The easing of that name ("EaseInOutSine"), in any case; absent for a name that is none.
std::optional<EasingType> Parse(std::string_view name);
} // namespace EasingTypeExtensions

/// `@showUIParams HintDialog params:a,b time:0.3`: finds or loads the panel, hands it the parameters and shows it.
class QKShow : public novel::WaitingCommand {
public:
    QKShow();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    novel::StringParameter uiName;
    novel::StringListParameter params;
    novel::DecimalParameter duration;
};

/// `@click`: waits for a tap anywhere, or "Submit" or "Cancel".
class WaitForClick : public novel::Command {
public:
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
};

/// `@hidePresenter time:0.5` on the title backdrop.
class HidePresenter : public novel::Command {
public:
    HidePresenter();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    novel::DecimalParameter tweenTime{0.5f};
};

/// `@freeLook false` on the title backdrop.
class FreeLook : public novel::Command {
public:
    FreeLook();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    novel::BooleanParameter enable{true};
};

/// The presentation commands under their script names.
void RegisterPresentationCommands(novel::CommandRegistry& registry);
