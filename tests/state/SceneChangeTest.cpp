/*
 * Checks how GlobalBehavior changes scenes, syncs time in the background, plays story scripts,
 * blocks input and sets the text speed. In the scene tests the overlay, the scene controller, the
 * loader and the event handlers append to one shared list, so a single comparison covers the order
 * of steps across all of them. Time moves only when a test runs frames of 100 ms, and the load and
 * preparation lengths are set in seconds. The background-sync tests use the full game-state
 * fixture instead, with a network clock that counts its requests.
 */
#include "core/EventBus/EventBus.h"
#include "core/EventBus/Events/GameEvents.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/async/Task.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "state/GlobalBehavior.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace std::chrono;

namespace {

// Shared by free functions and by objects that a load creates, which is why it sits outside the
// fixture. SetUp empties it, so no test sees the entries of another.
std::vector<std::string> calls;

class RecordingOverlay : public IFadeOverlay {
public:
    engine::Task<> FadeOut(float duration, std::optional<engine::Color> color) override {
        // Keeps one decimal of the duration: 0.6 prints as "0.600000" and is cut to "0.6". An
        // absent colour does not compare equal to black, so it is marked as coloured too, and a
        // plain entry proves that black was passed.
        calls.push_back("fadeout " + std::to_string(duration).substr(0, 3) +
                        (color == engine::Color::Black() ? "" : " coloured"));
        co_await engine::NextFrame();
    }
    engine::Task<> FadeIn(float duration, std::optional<engine::Color>) override {
        calls.push_back("fadein");
        co_await engine::NextFrame();
    }
    void ShowLoadingAnimation() override { calls.push_back("loading"); }
    void HideLoadingAnimation() override { calls.push_back("loading done"); }
    void UpdateProgress(float) override {}
    void Uncover() override { calls.push_back("uncover"); }
};

class Controller : public engine::Component, public ISceneController {
public:
    engine::Task<> Prepare() override {
        // Logged before the possible throw, so a failed preparation still leaves its entry in the
        // list.
        calls.push_back("prepare " + Name());
        if (failPrepare)
            throw std::runtime_error("broken scene");
        co_await engine::Delay(seconds(prepareSeconds));
    }
    void Ready() override { calls.push_back("ready " + Name()); }
    void Exit() override { calls.push_back("exit"); }
    // Static because the controller does not exist until the load creates it, so a test has no
    // instance to configure beforehand. SetUp resets both settings, which would otherwise leak
    // into the next test.
    static inline bool failPrepare = false;
    static inline int prepareSeconds = 0;
};

void heardChanging(SceneChangingEvent e) {
    calls.push_back("changing " + e.oldSceneName + " > " + e.newSceneName);
}
void heardChanged(SceneChangedEvent e) {
    calls.push_back("changed " + e.sceneName);
}

} // namespace

class SceneChange : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clocks::Install(frame, device, random);
        engine::SceneManager::Instance().Reset();
        engine::Scheduler::Instance().Reset();
        calls.clear();
        Controller::failPrepare = false;
        Controller::prepareSeconds = 0;
        auto& root = engine::GameObject::Create("Root");
        behaviour = &root.AddComponent<GlobalBehavior>();
        behaviour->loadingUI = &overlay;
        behaviour->showError = [](std::string, std::string error) { calls.push_back("error " + error); };
        // The loader's text is copied into the coroutine's parameter, so it outlives this lambda's
        // call while the load waits.
        behaviour->sceneLoader = [this](std::string asset, std::function<void(float)>) { return load(asset); };
        RunFor(milliseconds(20));
    }
    // Objects and tasks are dropped before the clocks they run on. The event bus is global, so its
    // listeners have to be cleared or they would go on recording in later tests.
    void TearDown() override {
        engine::SceneManager::Instance().Reset();
        engine::Scheduler::Instance().Reset();
        EventBus::Global().Clear();
        engine::Clocks::Uninstall();
    }
    // A broken asset throws before the wait and before any controller exists, unlike failPrepare,
    // which fails after a completed load. The object's name is what the controller's entries
    // print.
    engine::Task<> load(std::string asset) {
        calls.push_back("load " + asset);
        if (asset == brokenAsset)
            throw std::runtime_error("no asset " + asset);
        co_await engine::Delay(seconds(loadSeconds));
        engine::GameObject::Create("SceneController").AddComponent<Controller>();
    }
    // Runs whole frames of 100 ms and rounds up: 20 ms gives one frame, 200 ms two, and 4.5 s
    // forty-five.
    void RunFor(nanoseconds span) {
        for (nanoseconds run{}; run < span; run += milliseconds(100)) {
            frame.Advance(milliseconds(100));
            engine::Scheduler::Instance().RunFrame();
        }
    }

    engine::VirtualFrameClock frame;
    engine::VirtualDeviceClock device;
    engine::DefaultRandom random{3};
    RecordingOverlay overlay;
    GlobalBehavior* behaviour = nullptr;
    int loadSeconds = 1;
    std::string brokenAsset;
    engine::LogCapture log;
};

TEST_F(SceneChange, FadesLoadsPreparesAndKeepsTheMinimumLoadingTime) {
    Controller::prepareSeconds = 3;
    EventBus::Global().Register(EventListener<SceneChangingEvent>(&heardChanging));
    EventBus::Global().Register(EventListener<SceneChangedEvent>(&heardChanged));
    behaviour->SceneName = "Title";
    // The value "x" is not a number, and the fade-out recorded below then lasts 0.6. The scene
    // name changes within this call, before any frame has run.
    behaviour->LoadSceneAndRunScenario("Zuro", SceneLoadMode::ReturnFromZuro, "loading:2.5;fadeout_dur:x");
    EXPECT_EQ(behaviour->SceneName, "Zuro");
    // The fade takes a frame, the load 1 s and the preparation 3 s, which ends at a little over 4
    // s. Stopping at 4.5 s falls inside the remaining hold, so the preparation must still be the
    // last entry. The further 2 s run past the end of the hold.
    RunFor(seconds(4) + milliseconds(500));
    // The load took 1 s, so the animation stays 1.5 s after the preparation.
    EXPECT_EQ(calls, (std::vector<std::string>{"fadeout 0.6", "loading", "changing Title > Zuro", "load Scenes/Zuro",
                                               "prepare SceneController"}));
    RunFor(seconds(2));
    EXPECT_EQ(calls.back(), "fadein");
    EXPECT_EQ(calls[calls.size() - 2], "changed Zuro");
    EXPECT_EQ(calls[calls.size() - 4], "loading done");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Message, "[SceneLoad] 场景切换全部完成: Zuro"));
    EXPECT_TRUE(behaviour->CurrentSceneController);
}

TEST_F(SceneChange, AFailedChangeGoesToTheTitleOnce) {
    // Stays set for the whole test, so the title that replaces the failed scene fails as well. Its
    // single load shows that a failing title is not tried again: the overlay is uncovered and the
    // error reported.
    Controller::failPrepare = true;
    behaviour->LoadSceneAndRunScenario("Zuro", SceneLoadMode::None, "no_fadein;no_fadeout");
    RunFor(seconds(5));
    EXPECT_EQ(behaviour->SceneName, "Title");
    EXPECT_EQ(behaviour->SceneMode, SceneLoadMode::PressStart);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "load Scenes/Title"), 1);
    EXPECT_EQ(calls.back(), "error broken scene");
    EXPECT_EQ(calls[calls.size() - 2], "uncover");
}

TEST_F(SceneChange, ATitleThatLoadsAfterAFailureIsShownNormally) {
    // Only the first scene's load throws, so the title loads and prepares as usual, and the forced
    // uncover of the previous test must not happen.
    brokenAsset = "Scenes/Zuro";
    behaviour->LoadSceneAndRunScenario("Zuro", SceneLoadMode::None, "");
    RunFor(seconds(6));
    EXPECT_EQ(behaviour->SceneName, "Title");
    EXPECT_EQ(calls.back(), "ready SceneController");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "uncover"), 0);
}

TEST(LoadArguments, TheSimpleReadingSplitsAtCommas) {
    // Only the first colon separates a name from its value, so "a:1:2" gives a the value "1:2". A
    // part without a colon is trimmed and stored under "default", and "c:" gives an empty value.
    const auto parsed = GlobalBehavior::ParseLoadArg("a:1:2, b ,c:");
    EXPECT_EQ(parsed.at("a"), "1:2");
    EXPECT_EQ(parsed.at("default"), "b");
    EXPECT_EQ(parsed.at("c"), "");
    EXPECT_TRUE(GlobalBehavior::ParseLoadArg("").empty());
}

#include "state/PlatformTimeManager.h"
#include "state/StateFixture.h"

/// The root behaviour of a running game whose trusted clock answers from a settable network clock.
class BackgroundSync : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        engine::Scheduler::Instance().Reset();
        // Set after the base set-up, so the new game was created without a trusted clock and the
        // first sync comes from the test's own focus call.
        gateway.clock = &trustedClock;
        behaviour = &engine::GameObject::Create("Root").AddComponent<GlobalBehavior>();
    }
    void TearDown() override {
        engine::SceneManager::Instance().Reset();
        engine::Scheduler::Instance().Reset();
        StateTest::TearDown();
    }
    /// Counts the times the network clock is asked.
    class CountingClock : public DebugTimeProvider {
    public:
        using DebugTimeProvider::DebugTimeProvider;
        engine::Task<std::optional<engine::DateTime>> SyncUtcTime(engine::CancellationToken token) override {
            // Counted before the base class answers, so a request that fails is counted as well.
            ++asked;
            co_return co_await DebugTimeProvider::SyncUtcTime(token);
        }
        int asked = 0;
    };

    // Declared before trustedClock, whose initialiser copies this pointer. 02:00 UTC is 10:00 at
    // UTC+8, hence the business day 20260618 expected below.
    std::shared_ptr<CountingClock> network = std::make_shared<CountingClock>(Dates::Utc(2026, 6, 18, 2, 0, 0));
    PlatformTimeManager trustedClock{network, std::make_shared<LocalTimeProvider>()};
    GlobalBehavior* behaviour = nullptr;
};

TEST_F(BackgroundSync, RunsOnceAtATimeAndRefreshesWithAKnownTrustedTime) {
    behaviour->OnApplicationFocus(true);
    behaviour->OnApplicationFocus(true);
    EXPECT_EQ(network->asked, 1);
    EXPECT_EQ(record().trustedStaminaBusinessDayKey, "20260618");

    // Two hours later the sync answers false without asking, and the refresh still runs on the known time.
    clock.Advance(std::chrono::hours(2));
    // An outdated key shows whether the refresh ran: only a refresh can bring back 20260618. Two
    // hours on it is noon at UTC+8, still the same day.
    record().trustedStaminaBusinessDayKey = "20260101";
    behaviour->TrySyncTimeInBackground();
    EXPECT_EQ(network->asked, 1);
    EXPECT_EQ(record().trustedStaminaBusinessDayKey, "20260618");
    // The flag must be down again even when the sync answered false.
    EXPECT_FALSE(behaviour->isBackgroundSyncRunning);
}

// Without a record there is nothing to refresh, so the focus call has to return before it asks the
// network.
TEST_F(BackgroundSync, IgnoresFocusBeforeARecordExists) {
    GlobalData::SetInstance(nullptr);
    behaviour->OnApplicationFocus(true);
    EXPECT_EQ(network->asked, 0);
}

#include "core/Broadcaster.h"
#include "engine/widgets/EventSystem.h"
#include "novel/resources/Localization.h"
#include "novel/script/BuiltinCommands.h"
#include "novel/script/ScriptParser.h"
#include "novel/state/MemorySlotManager.h"
#include "novel/state/StateManager.h"
#include "novel/ui/CustomPanel.h"
#include "state/GlobalData.h"
#include "state/StateUtils.h"
#include "state/TmpData.h"

namespace {

/// Knows one script, "Line", which prints a line and waits for the player.
class OneScript : public novel::IScriptLoader {
public:
    OneScript() { novel::RegisterBuiltinCommands(commands); }
    engine::Task<std::shared_ptr<const novel::Script>> LoadScript(std::string name) override {
        // Every other name throws, which is how a test makes a run fail while its script is being
        // loaded.
        if (name != "Line")
            throw std::runtime_error("no script " + name);
        co_return parser.ParseText(name, "等着。\n");
    }
    std::shared_ptr<const novel::Script> ParseTransient(const std::string&, std::string_view) override {
        return nullptr;
    }

private:
    // Declared before the parser because the parser's initialiser uses it, and members are built
    // in declaration order.
    novel::CommandRegistry commands;
    novel::ScriptParser parser{commands};
};

class StoryScriptListener : public IBroadcastReceiver {
public:
    // Keeps just the type. The channel is not checked here, since the subscription already chooses
    // it.
    void BroadcastReceived(const std::any&, EMessageChanel, EMessageType type, const BroadcastArgs&) override {
        heard.push_back(type);
    }
    std::vector<EMessageType> heard;
};

/// A script player over memory slots that finds one script.
struct ScriptRig {
    explicit ScriptRig(novel::ServiceContainer& services)
        : states{services,
                 {},
                 std::make_unique<novel::MemorySlotManager<novel::SettingsStateMap>>(),
                 std::make_unique<novel::MemorySlotManager<novel::GlobalStateMap>>(),
                 std::make_unique<novel::MemorySlotManager<novel::GameStateMap>>()},
          player(services, functions, loader, states) {}
    novel::StateManager states;
    novel::FunctionRegistry functions;
    OneScript loader;
    // Declared last because it is built from the members above it; it is therefore also destroyed
    // first, while they still exist.
    novel::ScriptPlayer player;
};

} // namespace

TEST_F(SceneChange, AScriptThatFailsStillEndsItsRun) {
    novel::ServiceContainer services;
    ScriptRig rig(services);
    novel::ScriptPlayer& player = rig.player;
    behaviour->scriptPlayer = &player;
    // Skipping is switched on and an old line is left in the printer, so that the checks below can
    // see the run clear both.
    player.SetSkipActive(true);
    StoryScriptListener listener;
    Broadcaster::SubscribeToChannel(listener, EMessageChanel::StoryScript);

    player.DefaultPrinter().printed.push_back({std::nullopt, "上一个故事的话"});
    auto& catcher = engine::GameObject::Create("ContinueInputUI").AddComponent<novel::CustomPanel>();
    behaviour->continueInputPanel = [&] { return &catcher; };

    auto run = behaviour->PlayScript("Guide");
    RunFor(milliseconds(200));
    EXPECT_TRUE(run.IsDone());
    EXPECT_FALSE(catcher.Visible()) << "a failed run leaves the scene its taps";
    EXPECT_TRUE(player.DefaultPrinter().printed.empty()) << "the last story's words go before the next prints";
    EXPECT_FALSE(player.SkipActive());
    // The end is broadcast even though the script was never found, so listeners that wait for the
    // end of a story are not left waiting.
    EXPECT_EQ(listener.heard, (std::vector<EMessageType>{EMessageType::Staring, EMessageType::Ended}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PlayScript Guide failed: no script Guide"));
    // The listener is a local variable, so it must leave the broadcaster before the test returns.
    Broadcaster::UnsubscribeFromAll(listener);
}

TEST_F(SceneChange, TheContinueInputPanelShowsWhileAScriptRunsAndGoesWithItsEndOrAStop) {
    novel::ServiceContainer services;
    ScriptRig rig(services);
    behaviour->scriptPlayer = &rig.player;
    auto& catcher = engine::GameObject::Create("ContinueInputUI").AddComponent<novel::CustomPanel>();
    behaviour->continueInputPanel = [&] { return &catcher; };

    auto run = behaviour->PlayScript("Line");
    RunFor(milliseconds(200));
    EXPECT_TRUE(catcher.Visible());
    EXPECT_TRUE(rig.player.WaitingForInput());
    // The run ends on this signal although the script is still waiting for the player's input.
    TmpData::Instance().ScriptEndSignal = true;
    RunFor(milliseconds(200));
    EXPECT_TRUE(run.IsDone());
    EXPECT_FALSE(catcher.Visible());

    // This second run stays unfinished below, which shows that the signal raised for the first one
    // does not carry over.
    auto stopped = behaviour->PlayScript("Line");
    RunFor(milliseconds(200));
    // Stopping hides the panel and halts the player, but the task returned by PlayScript goes on
    // waiting for the end signal.
    behaviour->StopScript();
    RunFor(milliseconds(200));
    EXPECT_FALSE(catcher.Visible());
    EXPECT_FALSE(rig.player.Playing());
    EXPECT_FALSE(stopped.IsDone()) << "only the script's own end ends the run";
    TmpData::Instance().ScriptEndSignal = true;
    RunFor(milliseconds(200));
    // The rig is local while the behaviour lives until TearDown, so the pointer is cleared before
    // the player goes.
    behaviour->scriptPlayer = nullptr;
}

TEST_F(SceneChange, AReplayCodeReopensTheTitleOnItsNightSideWithoutFades) {
    auto record = std::make_shared<GlobalData>();
    // Starts on the day side, so that the switch to night can be seen.
    record->isDay = true;
    GlobalData::SetInstance(record);
    auto reloading = Utils::ReloadTitleAfterReplayAsync();
    EXPECT_TRUE(reloading.IsDone()) << "the change goes on by itself";
    EXPECT_FALSE(record->isDay);
    EXPECT_EQ(behaviour->SceneName, "Title");
    EXPECT_EQ(behaviour->SceneMode, SceneLoadMode::SwitchDayNight);
    RunFor(seconds(3));
    // The prefix matches both "fadeout" and "fadein" entries, and the 3 s leave room for the load
    // of 1 s.
    EXPECT_EQ(std::ranges::count_if(calls, [](const std::string& call) { return call.starts_with("fade"); }), 0);
    EXPECT_TRUE(std::ranges::find(calls, "load Scenes/Title") != calls.end());
    // This fixture does not manage the record itself, so the test removes the one it installed.
    GlobalData::SetInstance(nullptr);
}

TEST_F(SceneChange, IgnoringInputHoldsABlockOfItsOwnThatLeavesTheGatesBlockInPlace) {
    auto& events = engine::EventSystem::Instance();
    // The event system is shared by the whole process, so blocks left from elsewhere are dropped
    // before the counting starts.
    events.UnblockAll();
    events.Block("InputBlocker");
    GlobalBehavior::IgnoreInput(true);
    GlobalBehavior::IgnoreInput(false);
    EXPECT_TRUE(events.IsBlocked("InputBlocker")) << "the gate's flow still runs";
    // With the other block gone, whether input is enabled depends on IgnoreInput alone.
    events.Unblock("InputBlocker");
    GlobalBehavior::IgnoreInput(true);
    EXPECT_FALSE(events.Enabled());
    GlobalBehavior::IgnoreInput(false);
    EXPECT_TRUE(events.Enabled());
}

TEST_F(SceneChange, TextRevealsTwiceAsFastOutsideChineseJapaneseAndKorean) {
    {
        // No script player is set yet, so the call can only warn. The inner scope ends this
        // capture before the real cases.
        engine::LogCapture warnings;
        behaviour->ConfigureTextSpeed();
        EXPECT_TRUE(warnings.Contains(engine::LogLevel::Warning, "TextPrinterManager 未找到，无法配置文本速度"));
    }
    novel::ServiceContainer services;
    services.Add<novel::LocalizationService>(0, [](novel::ServiceContainer&) {
        return std::make_unique<novel::LocalizationService>(novel::LocalizationService::Configuration{});
    });
    services.CreateAll();
    novel::ServiceContainer::SetCurrent(&services);
    ScriptRig rig(services);
    novel::ScriptPlayer& player = rig.player;
    behaviour->scriptPlayer = &player;
    for (auto [locale, scale] : {std::pair{"en", 0.5f}, {"ja", 1.0f}, {"es", 0.5f}, {"zh-TW", 1.0f}}) {
        auto selecting = services.Get<novel::LocalizationService>().SelectLocale(locale);
        // Selecting a locale is a task, so a frame runs before the speed is read from it.
        RunFor(milliseconds(100));
        behaviour->ConfigureTextSpeed();
        // The second call shows that the scale is assigned and not multiplied: for "en" it has to
        // stay 0.5, where repeated halving would give 0.25. A scale of 0.5 halves the delay and so
        // doubles the speed.
        behaviour->ConfigureTextSpeed();
        EXPECT_FLOAT_EQ(player.RevealDelayScale, scale) << locale << ", set once however often it is asked";
    }
    behaviour->scriptPlayer = nullptr;
    // The container is local, so it must not stay the current one after the test.
    novel::ServiceContainer::SetCurrent(nullptr);
}
