#pragma once

#include "novel/script/Command.h"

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

/// `@char id.appearance visible:false position:-420,0 look:Left time:0.5`. A position is in design units from the
/// middle of the lower edge; a hidden character takes it at once.
class ModifyCharacter : public WaitingCommand {
public:
    ModifyCharacter();
    engine::Task<> Execute(ScriptPlayer& player) override;
    NamedStringParameter idAndAppearance;
    BooleanParameter visible;
    DecimalListParameter position;
    /// "Left", "Right" or "Center", for characters drawn by a skeleton.
    StringParameter look;
    DecimalParameter time{0.35f};
};

/// `@back appearance id:Background time:1`.
class ModifyBackground : public WaitingCommand {
public:
    ModifyBackground();
    engine::Task<> Execute(ScriptPlayer& player) override;
    StringParameter appearance;
    StringParameter id{std::string("MainBackground")};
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

/// `@camera offset:0,1 rotation:0,0,10 zoom:0.5 time:1`.
class CameraCommand : public WaitingCommand {
public:
    CameraCommand();
    engine::Task<> Execute(ScriptPlayer& player) override;
    DecimalListParameter offset;
    DecimalListParameter rotation;
    DecimalParameter zoom;
    DecimalParameter time{0.35f};
};

class CommandRegistry;
/// The engine's commands under their script names.
void RegisterBuiltinCommands(CommandRegistry& registry);

} // namespace novel
