/*
 * Runs scene transitions in two script steps that share one panel: `preTrans` has it capture the
 * scene, `runTrans` plays the transition. Both look the panel up anew and throw when it is
 * missing. `runTrans` also hides a visible text printer before it starts.
 */
#include "story/script/QKTransitionCommands.h"

#include "story/ui/QKSceneTransitionUI.h"
#include "story/ui/QKUIManager.h"

#include "novel/script/ScriptPlayer.h"

#include <stdexcept>

namespace {

QKSceneTransitionUI& transitionUI(novel::ScriptPlayer& player) {
    auto ui = player.Services().TryGet<QKUIManager>();
    if (auto panel = ui ? ui->GetUI<QKSceneTransitionUI>() : nullptr)
        return *panel;
    throw std::runtime_error("Failed to perform scene transition: 'ISceneTransitionUI' UI is not available.");
}

} // namespace

engine::Task<> PreTrans::Execute(novel::ScriptPlayer& player) {
    co_await transitionUI(player).CaptureScene();
}

RunTrans::RunTrans() {
    Declare("", Transition);
    Declare("params", TransitionParams);
    Declare("dissolve", DissolveTexturePath);
    Declare("time", Duration);
}

// `@runTrans` without a name, or with an empty one, gives Crossfade.
std::string RunTrans::ResolveTransition(novel::ScriptPlayer& player) const {
    auto name = Transition.HasValue() ? Transition.Get(player) : std::string();
    return name.empty() ? std::string("Crossfade") : name;
}

engine::Task<> RunTrans::Execute(novel::ScriptPlayer& player) {
    auto& panel = transitionUI(player);
    if (player.Printer().Visible())
        player.Printer().SetVisible(false);
    // The curve returns t unchanged, so progress is even over the duration.
    co_await panel.Transition(
        ResolveTransition(player), Duration.Get(player), [](float t) { return t; }, player.Token());
}

void RegisterTransitionCommands(novel::CommandRegistry& registry) {
    registry.Register<PreTrans>("preTrans");
    registry.Register<RunTrans>("runTrans");
}
