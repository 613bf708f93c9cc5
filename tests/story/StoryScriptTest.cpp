/*
 * Plays short script texts through a ScriptPlayer that knows the built-in commands, the game's own
 * commands and functions, and the game's parser rule. The fixture wires a service container, a
 * state manager with in-memory slots, a fake host and a fresh progress record together. A test
 * hands text to play(), which runs a few frames, or an expression to eval(). It then looks at what
 * reached the record, the host, the log, TmpData or the printer. The record, TmpData, the current
 * container and engine::Input are global, so tests set them up and put them back.
 */
#include "story/input/QKInputManager.h"
#include "story/script/PlayScriptWithLabel.h"
#include "story/script/QKCommands.h"
#include "story/script/QKCustomFunctions.h"
#include "story/script/QKScriptAssetParser.h"
#include "story/script/StoryHost.h"

#include "novel/input/InputTrigger.h"
#include "novel/resources/ResourceProvider.h"
#include "novel/script/BuiltinCommands.h"
#include "novel/script/ScriptLibrary.h"
#include "novel/state/MemorySlotManager.h"
#include "novel/state/StateManager.h"

#include "core/Broadcaster.h"
#include "state/GlobalData.h"
#include "state/TmpData.h"

#include "engine/EngineTest.h"
#include "engine/Log.h"

using namespace novel;

namespace {

// Stands in for the game side of the story commands and keeps a list of what was asked of it. Its
// tasks are complete when returned, so a script that awaits one goes on without waiting.
struct FakeHost : IService, IStoryHost {
    std::vector<std::string> loads;
    // Surfaces in the warning that mainStoryReset logs, which ends in "2.".
    int replayResult = 2;
    std::vector<int> rewards;
    // Flattens a call into one string to compare, with "-" for an absent argument: scene Title,
    // mode 2 and argument ":7" become "Title 2 :7".
    void LoadSceneAndRunScenario(std::string scene, SceneLoadMode mode, std::optional<std::string> arg) override {
        loads.push_back(fmt::format("{} {} {}", scene, static_cast<int>(mode), arg.value_or("-")));
    }
    int TryApplyReplayCommand(const std::vector<std::string>&) override { return replayResult; }
    void ShowRewardAnimation(int amount, float, float, float, bool) override { rewards.push_back(amount); }
    engine::Task<> ShowShopUIAndWait() override { return engine::CompletedTask(); }
    bool ShowChapter() override { return false; }
    void OpenRating() override {}
    void SetAchievement(const std::string&) override {}
    engine::Task<> PlayScript(std::string name, std::string label) override {
        loads.push_back("play " + name + " " + label);
        return engine::CompletedTask();
    }
    void StopScript() override {}
};

// The members are declared in the order they depend on each other: the parser takes the command
// registry, the library takes the parser, and the player takes services, functions, library and
// state. The player comes after them all, so it is destroyed before them.
struct StoryScripts : EngineTest {
    MemoryResourceProvider resources;
    CommandRegistry commands;
    FunctionRegistry functions;
    QKScriptAssetParser parser{commands};
    ScriptLibrary library{resources, parser};
    ServiceContainer services;
    StateManager state{services,
                       {},
                       std::make_unique<MemorySlotManager<SettingsStateMap>>(),
                       std::make_unique<MemorySlotManager<GlobalStateMap>>(),
                       std::make_unique<MemorySlotManager<GameStateMap>>()};
    std::shared_ptr<GlobalData> record = std::make_shared<GlobalData>();
    FakeHost* host = nullptr;
    std::unique_ptr<ScriptPlayer> player;
    engine::LogCapture log;

    StoryScripts() {
        RegisterBuiltinCommands(commands);
        RegisterQKCommands(commands);
        // Gives ModifyCharacter a second command name, which the author prefix test expects for a
        // speaker's avatar.
        commands.Register<ModifyCharacter>("avatar");
        services.Add<FakeHost, IStoryHost>();
        services.CreateAll();
        host = services.TryGet<FakeHost>();
        QKCustomFunctions::Register(functions, services);
        player = std::make_unique<ScriptPlayer>(services, functions, library, state);
        // The instance is global, so the destructor clears it again; commands and functions then
        // read and write the same record the test holds.
        GlobalData::SetInstance(record);
        TmpData::Reset();
    }
    ~StoryScripts() override { GlobalData::SetInstance(nullptr); }

    // The script is named "Test", which is why expected log messages start with "Test:" and a line
    // number counted from 1 within the text. Two frames let the commands run up to the first line
    // that waits for the player.
    void play(const std::string& text) {
        player->PlayTransient("Test", text);
        RunFrames(2);
    }
    Value eval(const std::string& expression) { return Expression::Parse(expression).Evaluate(*player); }
    // The key must exist, because GetSwitch answers empty for an unknown one and the result is
    // dereferenced here.
    std::string row(const std::string& key) { return record->GetSwitch(key)->ToString(); }
    bool warned(const std::string& text) { return log.Contains(engine::LogLevel::Warning, text); }
    bool failed(const std::string& text) { return log.Contains(engine::LogLevel::Error, text); }
};

} // namespace

// Offset 12 without a value writes '1' and grows day_story to 13 characters. Of Value:21 just the
// first character, '2', lands at offset 1. The existing "ten" keeps its length of 10 despite
// Length:20, while "fresh" is created as three '2's. A negative offset is an error and a missing
// one a warning.
TEST_F(StoryScripts, SetsAndGrowsSwitchesButNeverIndexesBelowZero) {
    record->SwitchVariables.insert_or_assign("ten", SwitchVariable(10, '1'));
    play("@setSwitch day_story Offset:12\n@setSwitch night_story Offset:1 Value:21\n"
         "@addSwitchIfNull ten Length:20\n@addSwitchIfNull fresh Length:3 InitialValue:2\n"
         "@setSwitch day_story Offset:-1 Value:2\n@setSwitch day_story\n");
    EXPECT_EQ(row("day_story"), "0000000000001");
    EXPECT_EQ(row("night_story"), "02000000");
    EXPECT_EQ(row("ten"), "1111111111");
    EXPECT_EQ(row("fresh"), "222");
    EXPECT_TRUE(failed("Test:5: 'setSwitch' failed: offset参数值无效: -1"));
    EXPECT_TRUE(warned("Test:6: setSwitch命令需要key和offset参数"));
}

// "@stop false" ends playing without raising the end signal, so the rollback stack keeps its
// entry. A plain stop raises the signal, empties the stack and hands over its rt values split at
// the comma: "day,2" becomes "day" and "2".
TEST_F(StoryScripts, StopsWithOrWithoutEndingTheRunForGameCode) {
    play("一句。\n@stop false\n");
    player->Continue();
    RunFrames(2);
    EXPECT_FALSE(TmpData::Instance().ScriptEndSignal);
    EXPECT_EQ(state.RollbackStack().size(), 1u) << "a run that goes on can still go back";
    play("@stop rt:day,2\n");
    EXPECT_TRUE(state.RollbackStack().empty()) << "nothing before the end of a run can be gone back to";
    EXPECT_TRUE(TmpData::Instance().ScriptEndSignal);
    EXPECT_EQ(TmpData::Instance().ScriptReturn, (std::vector<std::string>{"day", "2"}));
    EXPECT_FALSE(player->Playing());
}

// A command that fails logs its line and the player moves on to the next, so one script can hold
// every bad case and still reach the good reward on its last line.
TEST_F(StoryScripts, ReportsBadArgumentsAndGoesOn) {
    record->piece.SetValue(5);
    // In "loadArg::7" the first colon ends the parameter name, so the value is ":7". The
    // lower-case mode name is accepted and arrives as mode 2.
    play("@loadScene Title loadMode:returnfromzuro loadArg::7\n@loadScene Title loadMode:Bogus\n@loadScene\n"
         "@msg a channel:storyscript type:Ended\n@reward 0\n@mainStoryReset\n@playLastActiveZuro\n"
         "@addToken Piece amount:3\n@addToken piece amount:-2\n@chapter\n@reward 4\n");
    EXPECT_EQ(host->loads, std::vector<std::string>{"Title 2 :7"});
    EXPECT_TRUE(failed("Test:2: 'loadScene' failed: loadMode参数值无效: Bogus"));
    EXPECT_TRUE(failed("Test:3: 'loadScene' failed: sceneName参数未赋值"));
    EXPECT_TRUE(failed("Invalid channel: storyscript"));
    EXPECT_TRUE(warned("Test:5: reward命令需要提供有效的叶片数量（大于0）"));
    EXPECT_TRUE(warned("Test:6: Failed to execute mainStoryReset: 2."));
    EXPECT_TRUE(warned("Test:7: playLastActiveZuro: there is no last active puzzle"));
    // From 5, the amount of -2 for "piece" gives 3, so "Piece" with a capital adds nothing.
    EXPECT_EQ(record->piece.Value(), 3);
    EXPECT_TRUE(failed("CurrentSceneController is not TitleSceneController"));
    // The reward of 0 was turned down before it reached the host.
    EXPECT_EQ(host->rewards, std::vector<int>{4});

    // With a puzzle on record the command loads scene Zuro in mode 0, and the id goes into the
    // argument followed by a loading time.
    record->lastActiveSenario = "101";
    play("@playLastActiveZuro\n");
    EXPECT_EQ(host->loads.back(), "Zuro 0 :101;loading:2.5");
}

// Asking for an unknown switch answers "0" without creating it. Reading offset 10 of the 8 long
// switch does change the record: it grows to 11 so that the offset exists.
TEST_F(StoryScripts, FunctionsReadTheProgressRecord) {
    record->SwitchVariables.insert_or_assign("eight", SwitchVariable(8, '0'));
    EXPECT_EQ(eval("getSwitch('missing', 3)"), Value("0"));
    EXPECT_FALSE(record->GetSwitch("missing"));
    EXPECT_EQ(eval("getSwitch('eight', 10)"), Value("0"));
    EXPECT_EQ(record->GetSwitch("eight")->Length(), 11) << "reading past the end grows the switch";
    EXPECT_THROW(eval("getSwitch('eight', -1)"), ExpressionError);
    EXPECT_EQ(eval("anySwitch('missing', '0')"), Value(false));
    EXPECT_EQ(eval("anySwitch('eight', '0')"), Value(true));

    // A '1' at offset 0 does not count as an available topic, but one at offset 3 does.
    record->SetSwitchState("night_story", 0, '1');
    EXPECT_EQ(eval("hasAvailableNightTopic()"), Value(false));
    record->SetSwitchState("night_story", 3, '1');
    EXPECT_EQ(eval("hasAvailableNightTopic()"), Value(true));

    // These functions are asked against a record where little else is set, so most rows pin the
    // answer for a fresh player.
    record->isDay = false;
    for (auto [text, expected] :
         std::initializer_list<std::pair<const char*, Value>>{{"isDay()", false},
                                                              {"platform()", "android"},
                                                              {"getCpUnlockNum()", 5},
                                                              {"channel()", "X"},
                                                              {"shouldQuickStart()", false},
                                                              {"getLastActiveSenarioName()", ""},
                                                              {"canShowNightDlc()", false}})
        EXPECT_EQ(eval(text), expected) << text;
}

TEST_F(StoryScripts, AnAuthorPrefixChangesAnAvatarOrHidesTheCharacter) {
    auto script = parser.ParseText("T", "主持人.微笑: 你好\n主持人头像.开心: 嗯\n主持人.隐藏: 再见\n主持人: 无变化\n");
    // Takes the first command of a line, with lines counted from 0. The cast gives null when that
    // command is something other than a character change, which is what the last line relies on.
    auto change = [&](int line) { return dynamic_cast<ModifyCharacter*>(script->Lines()[line].commands[0].get()); };
    ASSERT_TRUE(change(0) && change(1) && change(2));
    EXPECT_EQ(change(0)->name, "char");
    EXPECT_TRUE(change(0)->actor.visible.Static());
    // The ending 头像 on the speaker's name selects the avatar command instead of "char".
    EXPECT_EQ(change(1)->name, "avatar");
    // Unlike the smile on the first line, 隐藏 sets the visible and wait parameters of the command.
    EXPECT_FALSE(change(2)->actor.visible.Static());
    EXPECT_FALSE(change(2)->wait.Static());
    EXPECT_TRUE(change(2)->fromAuthorPrefix);
    EXPECT_FALSE(change(3)) << "no appearance, no change";
}

TEST_F(StoryScripts, ThePlayersKeysContinueSkipAndAutoPlay) {
    services.Add<QKInputManager, IInputService>();
    services.CreateAll();
    auto started = services.InitializeAll();
    auto& input = *services.TryGet<QKInputManager>();
    input.SetProcessInput(true);
    auto listening = player->InitializeService();
    // Sends one key change and runs one frame, so a press and its release are seen in separate
    // frames.
    auto press = [&](engine::Key key, bool down) {
        engine::Input::Instance().Push(engine::KeyChanged{key, down, false});
        engine::Input::Instance().BeginFrame();
        RunFrames(1);
    };

    play("一。\n二。\n三。\n");
    EXPECT_EQ(player->DefaultPrinter().printed.back().text, "一。");
    press(engine::Key::Space, true);
    press(engine::Key::Space, false);
    RunFrames(1);
    EXPECT_EQ(player->DefaultPrinter().printed.back().text, "二。");
    press(engine::Key::A, true);
    EXPECT_TRUE(player->AutoPlay);
    // Skipping lasts while the key is held, whereas the A key switched auto play on with its press
    // alone.
    press(engine::Key::LeftCtrl, true);
    EXPECT_TRUE(player->SkipActive());
    press(engine::Key::LeftCtrl, false);
    EXPECT_FALSE(player->SkipActive());
    player->DestroyService();
    services.Get<QKInputManager>().DestroyService();
    // The A key was never released, so the global input is replaced to keep it from counting as
    // held in the next test.
    engine::Input::Instance() = engine::Input();
}

TEST_F(StoryScripts, ATapContinuesWhereItLandsOnATriggerNotOnAButtonAbove) {
    services.Add<QKInputManager, IInputService>();
    services.CreateAll();
    auto started = services.InitializeAll();
    auto& input = *services.TryGet<QKInputManager>();
    input.SetProcessInput(true);
    ServiceContainer::SetCurrent(&services);
    auto listening = player->InitializeService();
    engine::GameObject* under = nullptr;
    // Replaces the hit test: whatever the position, the object last given to click() is reported
    // as the one under the pointer.
    input.hoveredObject = [&](glm::vec2) { return under; };
    auto& catcher = engine::GameObject::Create("ContinueInputUI");
    catcher.AddComponent<InputTrigger>();
    auto& button = engine::GameObject::Create("Log");
    auto click = [&](engine::GameObject& on) {
        under = &on;
        for (bool down : {true, false}) {
            engine::Input::Instance().Push(engine::KeyChanged{engine::Key::MouseLeft, down, false});
            RunFrames(2);
        }
    };
    auto shown = [&] { return player->DefaultPrinter().printed.back().text; };

    play("一。\n二。\n三。\n");
    click(button);
    EXPECT_EQ(shown(), "一。") << "the button above keeps its tap";
    click(catcher);
    EXPECT_EQ(shown(), "二。");
    // The hit test still reports the inactive catcher, so it is not the pointer lookup that
    // refuses this tap.
    catcher.SetActive(false);
    click(catcher);
    EXPECT_EQ(shown(), "二。") << "a hidden catcher takes no tap";
    catcher.SetActive(true);
    click(catcher);
    EXPECT_EQ(shown(), "三。");

    player->DestroyService();
    input.DestroyService();
    engine::Input::Instance() = engine::Input();
    ServiceContainer::SetCurrent(nullptr);
}

TEST_F(StoryScripts, AComponentPlaysAScriptOrTextTypedIntoIt) {
    // The container takes over the fixture's player, which leaves the member null once the service
    // is created. From here on the test must use the service, not play() or eval().
    services.Add<ScriptPlayer>(0, [this](ServiceContainer&) { return std::move(player); });
    services.CreateAll();
    ServiceContainer::SetCurrent(&services);
    auto& object = engine::GameObject::Create("Trigger");
    auto& trigger = object.AddComponent<PlayScriptWithLabel>();
    trigger.scriptName = "Day";
    trigger.label = "Intro";
    // Playing by name goes through the host, which notes the script and label, and does not touch
    // the player directly.
    trigger.PlayScript();
    EXPECT_EQ(host->loads, std::vector<std::string>{"play Day Intro"});

    auto& played = services.Get<ScriptPlayer>();
    // With a blank script name, typed text is played directly under the name "Console".
    trigger.scriptName = " ";
    trigger.PlayScriptTransient();
    EXPECT_FALSE(played.Playing()) << "no text, nothing to play";
    trigger.scirptText = "@set typed = 1\n";
    trigger.PlayScriptTransient();
    RunFrames(1);
    EXPECT_EQ(played.PlayedScript()->Name(), "Console");
    EXPECT_EQ(state.GetVariable("typed"), Value(1));
    ServiceContainer::SetCurrent(nullptr);
}
