#pragma once

#include "novel/actors/Easing.h"
#include "novel/script/BuiltinCommands.h"
#include "novel/script/Command.h"

#include "engine/async/Task.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace novel {
class UIActor;
}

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

/// The script's names of easing curves, as the engine numbers them.
using EasingType = novel::EasingType;

namespace EasingTypeExtensions {
/// The tween curve of a script easing: 0 to 1 over 0 to 1. Linear, SmoothStep and unknown values run linearly;
/// Spring springs out like out-elastic.
std::function<float(float)> ToEase(EasingType type);
/// The easing of that name ("EaseInOutSine"), in any case; absent for a name that is none.
std::optional<EasingType> Parse(std::string_view name);
} // namespace EasingTypeExtensions

/// `@print`, and every text line: prints as the engine's command does, but a tap while the line is waited for always
/// shows it whole at once, whatever the player's configuration says of completing commands on a tap.
class QKPrintText : public novel::Print {
public:
    bool CompletesOnContinue(const novel::ScriptPlayer&) const override { return true; }
};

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

/// `@fadeOut 0.5 color:black`: covers the screen with the fade overlay over the seconds given (at once without).
class FadeOut : public novel::WaitingCommand {
public:
    FadeOut();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    novel::DecimalParameter time{0.f};
    novel::StringParameter colorHex;

protected:
    bool cover = true;
};

/// `@fadeIn 0.5`: reveals the screen again, and takes the overlay away.
class FadeIn : public FadeOut {
public:
    FadeIn() { cover = false; }
};

/// `@adventure reset:true`: leaves the story presentation for play. Input stays off and the story UI hidden until
/// the game turns them on again.
class SwitchToAdventureMode : public novel::Command {
public:
    SwitchToAdventureMode();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    novel::BooleanParameter ResetState{false};
};

/// `@avatar 小昼头像.微笑`: one avatar portrait at a time: every other portrait shown goes at once, then the
/// character changes as `char` changes it.
class ModifyAvatar : public novel::ModifyCharacter {
public:
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
};

/// `@back 12 rotate:0,0,90 time:1 easing:EaseOutSine`: changes the background like the engine's command and turns it
/// on from where it stands. A hidden background takes every change at once.
class QKModifyBackground : public novel::ModifyBackground {
public:
    QKModifyBackground();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;

    /// Degrees added about X, Y and Z.
    novel::DecimalListParameter rotate;

private:
    engine::Task<> rotateBy(novel::ScriptPlayer& player, novel::UIActor& background, float duration);
    /// The turn of the last run of this line; a new run finishes it first.
    engine::Tween rotateTween;
};

/// `@clearColor #202030`: what the main camera shows where nothing is drawn; black when left out or unreadable.
class SetCameraClearColor : public novel::Command {
public:
    SetCameraClearColor();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    novel::StringParameter Color{std::string("black")};
};

/// `@input g_name summary:你的名字？ value:小昼`: asks through the panel "QKVariableInputUI" and stores the answer;
/// `type:Numeric` stores a number. With `play:false` the script stays stopped after the answer.
class QKInputCustomVariable : public novel::Command {
public:
    QKInputCustomVariable();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    novel::StringParameter variableName;
    novel::StringParameter type;
    novel::StringParameter summary;
    novel::StringParameter value;
    novel::BooleanParameter play{true};
};

/// The presentation commands under their script names.
void RegisterPresentationCommands(novel::CommandRegistry& registry);
