/*
 * Components that the driver's fixture scenes carry: a counter shown in a label, and two ways of
 * playing a story script. Both script components start a detached task from Start, and that task
 * waits for the boot before it touches a service. StoryFixture loads the panels itself and wires
 * them to the script player before it plays, and its OnDestroy undoes that wiring.
 * ScriptRunFixture leaves the whole run to the root behaviour.
 */
#include "Fixtures.h"

#include "app/Boot.h"

#include "story/ui/MainChoicePanel.h"
#include "story/ui/QKRevealableTextPrinterPanel.h"
#include "story/ui/QKUIManager.h"

#include "state/GlobalBehavior.h"

#include "novel/script/ScriptPlayer.h"
#include "novel/services/ServiceContainer.h"
#include "novel/ui/EnginePanels.h"

#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/widgets/Label.h"

namespace drive {

VRELLIN_COMPONENT(FixtureCounter) {
    VRELLIN_FIELD(label);
    VRELLIN_METHOD(OnAdd);
    VRELLIN_METHOD(OnReset);
    VRELLIN_METHOD(OnVolume);
}

VRELLIN_COMPONENT(StoryFixture) {
    VRELLIN_FIELD(script);
}

VRELLIN_COMPONENT(ScriptRunFixture) {
    VRELLIN_FIELD(script);
}

void StoryFixture::Start() {
    run().Forget();
}

void StoryFixture::OnDestroy() {
    // The services may be gone, or never have started, when the scene is torn down; either lookup
    // coming back empty means there is nothing to undo.
    if (auto services = novel::ServiceContainer::Current())
        if (auto player = services->TryGet<novel::ScriptPlayer>()) {
            // The panels go with the scene, maybe before this: the player forgets them first.
            player->Choices().onOptionsChanged = nullptr;
            player->SetPrinter(nullptr);
            player->SetBacklog(nullptr);
            player->Stop();
        }
}

engine::Task<> StoryFixture::run() {
    // A fixture scene loads before the services start.
    co_await engine::WaitUntil(app::GameStarted);
    auto services = novel::ServiceContainer::Current();
    if (!services)
        co_return;
    auto& ui = services->Get<QKUIManager>();
    auto& player = services->Get<novel::ScriptPlayer>();
    // The cast gives null for a panel that did not load or is of another class, and the script
    // then plays without that panel wired.
    if (auto printer = dynamic_cast<QKRevealableTextPrinterPanel*>(co_await ui.GetOrLoadUI("MainDialogue", true)))
        player.SetPrinter(printer);
    if (auto choices = dynamic_cast<MainChoicePanel*>(co_await ui.GetOrLoadUI("MainChoicePanel", true)))
        choices->Bind(player.Choices());
    // Awaited for the loading alone: the results are dropped, but the script starts only after
    // both are done.
    co_await ui.GetOrLoadUI("QKBacklogUI", true);
    co_await ui.GetOrLoadUI("FadeUI", true);
    // As a run of the game's own does, so that a tap on the scene moves the script on.
    if (auto catcher = ui.GetUI<novel::ContinueInputPanel>())
        catcher->Show();
    co_await player.PreloadAndPlay(script);
}

void ScriptRunFixture::Start() {
    run().Forget();
}

engine::Task<> ScriptRunFixture::run() {
    // The root behaviour is waited for too, since the next line dereferences it unchecked.
    co_await engine::WaitUntil([] { return app::GameStarted() && GlobalBehavior::Instance(); });
    co_await GlobalBehavior::Instance()->PlayScript(script);
}

void FixtureCounter::OnAdd() {
    ++count;
    show();
}

void FixtureCounter::OnReset() {
    count = 0;
    show();
}

void FixtureCounter::OnVolume(float value) {
    // The cast cuts towards zero, so 7.9 shows as 7, and a following OnAdd counts on from there to
    // 8.
    count = static_cast<int>(value);
    show();
}

void FixtureCounter::show() {
    if (label)
        label->text = std::to_string(count);
}

} // namespace drive
