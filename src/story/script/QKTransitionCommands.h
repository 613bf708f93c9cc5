#pragma once

#include "novel/script/Command.h"

/// `@preTrans`: freezes the screen, so the script can change the scene unseen.
class PreTrans : public novel::Command {
public:
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
};

/// `@runTrans Crossfade time:1.5`: fades the frozen picture away over the new scene. The dialogue box goes first.
class RunTrans : public novel::Command {
public:
    RunTrans();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    /// "Crossfade" when left out.
    std::string ResolveTransition(novel::ScriptPlayer& player) const;

    novel::StringParameter Transition;
    novel::DecimalListParameter TransitionParams;
    /// Accepted for scripts that name one; the crossfade needs none.
    novel::StringParameter DissolveTexturePath;
    novel::DecimalParameter Duration{1.f};
};

/// The transition commands under their script names.
void RegisterTransitionCommands(novel::CommandRegistry& registry);
