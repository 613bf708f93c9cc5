#pragma once

#include "novel/script/Command.h"
#include "novel/services/Presentation.h"

namespace novel {

/// `@print text author:id as:名字 speed:2 printer:Id default:true append:true fadeTime:0.5 waitInput:false`: prints,
/// then waits for the player unless told not to. Text lines turn into these.
class Print : public WaitingCommand {
public:
    Print();
    engine::Task<> Execute(ScriptPlayer& player) override;
    bool IsRollbackSpot(const ScriptPlayer& player) const override;
    StringParameter text;
    /// The printer by id; the current one when not given. With `default` it stays the current one.
    StringParameter printer;
    StringParameter author;
    /// The name shown for the author.
    StringParameter as;
    DecimalParameter speed{1.f};
    BooleanParameter reset{true};
    BooleanParameter makeDefault{false};
    BooleanParameter waitInput{true};
    /// Joins the text to what is shown, as `reset:false` does.
    BooleanParameter append{false};
    DecimalParameter fadeTime;
};

/// `@wait 1.5` waits seconds of game time; `@wait i` waits for the player.
class Wait : public Command {
public:
    Wait();
    engine::Task<> Execute(ScriptPlayer& player) override;
    StringParameter duration;
};

/// `@goto .Label`, `@goto Script`, `@goto Script.Label`.
class Goto : public Command {
public:
    Goto();
    engine::Task<> Execute(ScriptPlayer& player) override;
    std::vector<NamedString> JumpTargets() const override;
    NamedStringParameter path;
};

/// Like `goto`, and `return` comes back to the command after it.
class Gosub : public Goto {
public:
    engine::Task<> Execute(ScriptPlayer& player) override;
};

/// Goes back to the command after the last `gosub`.
class Return : public Command {
public:
    Return();
    engine::Task<> Execute(ScriptPlayer& player) override;
    /// Accepted for scripts written for state resets; nothing is reset.
    StringParameter reset;
};

/// Stops the player.
class Stop : public Command {
public:
    engine::Task<> Execute(ScriptPlayer& player) override;
};

/// `@set score = score + 1; g_seen = true`. Names that start with "g_" are kept with the global progress.
class Set : public Command {
public:
    Set();
    engine::Task<> Execute(ScriptPlayer& player) override;
    StringParameter assignments;
};

/// `@if condition` … `@elseif condition` … `@else` … `@endif`.
class IfCommand : public Command {
public:
    IfCommand();
    engine::Task<> Execute(ScriptPlayer& player) override;
    ExpressionParameter expression;
};

class ElseIfCommand : public IfCommand {
public:
    engine::Task<> Execute(ScriptPlayer& player) override;
};

class ElseCommand : public Command {
public:
    engine::Task<> Execute(ScriptPlayer& player) override;
};

class EndIfCommand : public Command {
public:
    engine::Task<> Execute(ScriptPlayer& player) override;
};

/// `@choice "text" goto:.Label gosub:Script.Label set:x = 1`. Consecutive choices are offered together; the
/// script waits for the pick after the last of them.
class ChoiceCommand : public Command {
public:
    ChoiceCommand();
    engine::Task<> Execute(ScriptPlayer& player) override;
    std::vector<NamedString> JumpTargets() const override;
    StringParameter text;
    NamedStringParameter gotoPath;
    NamedStringParameter gosubPath;
    StringParameter assignments;
};

/// The parameters that `char` and `back` share: where the actor stands, how it is turned, sized and tinted, whether
/// it shows, the pose it takes, how a new appearance comes in, and how long and along which curve it gets there.
struct ActorParameters {
    /// Each with the name a script gives it, for the command to declare.
    std::vector<std::pair<std::string, ParameterBase*>> Named();
    /// Fails for a tint that is no colour, an easing or transition that is none, or a dissolve picture the
    /// catalogue lacks. `transitionGiven` is one the line named elsewhere; `transition` wins over it.
    ActorChange Resolve(const ScriptPlayer& player, std::optional<std::string> transitionGiven = {}) const;

    BooleanParameter visible;
    DecimalListParameter position;
    DecimalListParameter rotation;
    DecimalListParameter scale;
    /// An HTML colour: "#FF8080", "#FF808080", "red".
    StringParameter tint;
    /// An easing's name: "EaseOutBack".
    StringParameter easing;
    DecimalParameter time{0.35f};
    /// A pose of the actor's configuration.
    StringParameter pose;
    /// "Crossfade", "Dissolve", "Pixelate" or "Blur"; "Dissolve" when only `dissolve` is given.
    StringParameter transition;
    /// The transition's own numbers: the edge of a dissolve, the largest block of a pixelation, the blur's radius.
    DecimalListParameter params;
    /// A picture whose dark parts a dissolve takes first.
    StringParameter dissolve;
    BooleanParameter lazy{false};
};

/// An appearance and the transition named after its last ".", as `back` takes them ("12.Dissolve"). A last part
/// that names no transition belongs to the appearance, which may hold "." itself.
std::pair<std::string, std::optional<std::string>> SplitAppearanceAndTransition(const std::string& text);

/// `@char 小昼.微笑 position:-420,0 look:Left tint:#FFE0E0 scale:1.1 rotation:0,0,5 easing:EaseOutBack time:0.5`,
/// `@char 纸蛾.飞 transition:Pixelate params:32 avatar:PortraitMark/portrait_moth lazy:true`, `@char 小昼 pose:退后`. A
/// position is in design units from the middle of the lower edge.
class ModifyCharacter : public WaitingCommand {
public:
    ModifyCharacter();
    engine::Task<> Execute(ScriptPlayer& player) override;
    NamedStringParameter idAndAppearance;
    /// "Left", "Right" or "Center".
    StringParameter look;
    /// The picture beside the character's name while it speaks; empty for none.
    StringParameter avatar;
    ActorParameters actor;
};

/// `@back appearance.Dissolve id:Background time:1`, with the actor parameters of `char`.
class ModifyBackground : public WaitingCommand {
public:
    ModifyBackground();
    engine::Task<> Execute(ScriptPlayer& player) override;
    /// What the line asks of the background, its appearance and transition included.
    ActorChange ResolveChange(const ScriptPlayer& player) const;
    StringParameter appearance;
    StringParameter id{std::string("MainBackground")};
    ActorParameters actor;
};

/// `@blur MainBackground intensity:0.6 time:1`: softens all an actor shows; intensity 0 sharpens it again.
class BlurActor : public WaitingCommand {
public:
    BlurActor();
    engine::Task<> Execute(ScriptPlayer& player) override;
    StringParameter id{std::string("MainBackground")};
    DecimalParameter intensity{0.5f};
    StringParameter easing;
    DecimalParameter time{0.35f};
};

/// `@hide actorId time:0.5`.
class HideActor : public WaitingCommand {
public:
    HideActor();
    engine::Task<> Execute(ScriptPlayer& player) override;
    StringParameter id;
    DecimalParameter time{0.35f};
};

/// Hides the text printer until the next print.
class HidePrinter : public Command {
public:
    engine::Task<> Execute(ScriptPlayer& player) override;
};

/// `@input name summary:"你的名字？" value:默认`: asks the player for a text and stores it in a variable.
class InputCommand : public Command {
public:
    InputCommand();
    engine::Task<> Execute(ScriptPlayer& player) override;
    StringParameter variable;
    StringParameter summary;
    StringParameter value;
};

/// `@bgm path volume:0.8 loop:false fade:1`.
class PlayMusic : public WaitingCommand {
public:
    PlayMusic();
    bool ShouldWait(const ScriptPlayer& player) const override { return wait.HasValue() && wait.Static(); }
    engine::Task<> Execute(ScriptPlayer& player) override;
    StringParameter path;
    DecimalParameter volume{1.f};
    BooleanParameter loop{true};
    DecimalParameter fade{0.f};
};

/// `@stopBgm path fade:1`; without a path every track stops.
class StopMusic : public WaitingCommand {
public:
    StopMusic();
    engine::Task<> Execute(ScriptPlayer& player) override;
    StringParameter path;
    DecimalParameter fade{0.f};
};

/// `@sound path volume:0.5`.
class PlaySound : public Command {
public:
    PlaySound();
    engine::Task<> Execute(ScriptPlayer& player) override;
    StringParameter path;
    DecimalParameter volume{1.f};
};

/// `@voice path author:id`.
class PlayVoice : public Command {
public:
    PlayVoice();
    engine::Task<> Execute(ScriptPlayer& player) override;
    StringParameter path;
    DecimalParameter volume{1.f};
    StringParameter author;
};

/// `@spawn path params:a,b` and `@despawn path`.
class Spawn : public WaitingCommand {
public:
    Spawn();
    engine::Task<> Execute(ScriptPlayer& player) override;
    StringParameter path;
    StringListParameter params;
};

class Despawn : public Spawn {
public:
    engine::Task<> Execute(ScriptPlayer& player) override;
};

/// `@showUI Name,Other` and `@hideUI Name`.
class ShowPanels : public WaitingCommand {
public:
    ShowPanels();
    engine::Task<> Execute(ScriptPlayer& player) override;
    StringListParameter names;

protected:
    bool show = true;
};

class HidePanels : public ShowPanels {
public:
    HidePanels() { show = false; }
};

/// `@camera offset:0,1 rotation:0,0,10 zoom:0.5 ortho:false time:1`; `@camera look:true zone:6,4 speed:2,2
/// gravity:true` lets the player look around.
class CameraCommand : public WaitingCommand {
public:
    CameraCommand();
    engine::Task<> Execute(ScriptPlayer& player) override;
    DecimalListParameter offset;
    DecimalListParameter rotation;
    DecimalParameter zoom;
    BooleanParameter orthographic;
    BooleanParameter look;
    DecimalListParameter lookZone;
    DecimalListParameter lookSpeed;
    BooleanParameter lookGravity{false};
    DecimalParameter time{0.35f};
};

class CommandRegistry;
/// The engine's commands under their script names.
void RegisterBuiltinCommands(CommandRegistry& registry);

} // namespace novel
