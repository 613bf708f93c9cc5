/*
 * Plays whole scripts frame by frame and checks what was printed, which variables changed and
 * where playback stands. The fixture wires the player into a service container with in-memory
 * state and a recording actor service. Tests add a script, start it, then alternate between input
 * and running frames, because playback only moves on while frames run. Printed lines are read from
 * the player's printers, and going back is checked against the rollback stack.
 */
#include "novel/PlayerTest.h"

#include "novel/services/Presentation.h"

#include "engine/Log.h"

using namespace novel;

namespace {

struct RecordingActors : IService, IActorService {
    std::vector<std::string> changes;
    engine::Task<> ChangeCharacter(std::string id, ActorChange change, engine::CancellationToken) override {
        // Comparing the optional with false marks only an explicit hide; a change that leaves
        // visibility unset gets no suffix.
        changes.push_back(id + "." + change.appearance.value_or("") + (change.visible == false ? " hidden" : ""));
        co_return;
    }
    engine::Task<> ChangeBackground(std::string, ActorChange change, engine::CancellationToken) override {
        changes.push_back("back " + change.appearance.value_or(""));
        co_return;
    }
    engine::Task<> HideActor(std::string id, float, engine::CancellationToken) override {
        changes.push_back("hide " + id);
        co_return;
    }
};

struct Playing : EngineTest {
    MemoryResourceProvider resources;
    CommandRegistry commands;
    FunctionRegistry functions;
    ScriptParser parser{commands};
    ScriptLibrary library{resources, parser};
    ServiceContainer services;
    // Only two rollback steps are kept, so that a script of three lines is enough to push the
    // oldest one out.
    StateManager state{services,
                       {.rollbackSteps = 2},
                       std::make_unique<MemorySlotManager<SettingsStateMap>>(),
                       std::make_unique<MemorySlotManager<GlobalStateMap>>(),
                       std::make_unique<MemorySlotManager<GameStateMap>>()};
    RecordingActors* actors = nullptr;
    /// A service, as in the game, so that going back reaches it.
    ScriptPlayer* player = nullptr;

    Playing() {
        RegisterBuiltinCommands(commands);
        functions.Register("double", 1, [](std::span<const Value> a) { return Value(a[0].AsNumber() * 2); });
        services.Add<RecordingActors, IActorService>();
        services.Add<ScriptPlayer>(
            0, [this](ServiceContainer& c) { return std::make_unique<ScriptPlayer>(c, functions, library, state); });
        // The factory above runs during this call, not when it is added, so the pointers can be
        // fetched only afterwards. The fixture merely borrows both services.
        services.CreateAll();
        actors = services.TryGet<RecordingActors>();
        player = services.TryGet<ScriptPlayer>();
    }

    // Starts a script and runs it up to its first wait or its end. The start itself must be done
    // within two frames, or the test fails here.
    void play(const std::string& name, std::optional<std::string> label = std::nullopt) {
        auto started = player->PreloadAndPlay(name, label);
        RunFrames(2);
        ASSERT_TRUE(started.IsDone());
    }
    // Reads the default printer only; text sent to another printer does not show up here. It is
    // empty when nothing has been printed.
    std::string lastText() const {
        auto& printed = player->DefaultPrinter().printed;
        return printed.empty() ? std::string() : printed.back().text;
    }
    void tap() {
        player->Continue();
        RunFrames(2);
    }
    // Runs a going-back task to its end and hands out its answer. A small coroutine awaits the
    // task and writes to `result`, which is declared before `waiting` and so outlives it. A task
    // that has not finished after two frames counts as false, just like a refusal.
    bool back(engine::Task<bool> going) {
        std::optional<bool> result;
        auto await = [](engine::Task<bool> running, std::optional<bool>* out) -> engine::Task<> {
            *out = co_await running;
        };
        auto waiting = await(std::move(going), &result);
        RunFrames(2);
        return result.value_or(false);
    }
    // Lists the script lines of the kept steps, counted from zero, oldest first; the last entry is
    // the line now shown.
    std::vector<int> steps() const {
        std::vector<int> lines;
        for (const auto& step : state.RollbackStack())
            lines.push_back(step.spot.lineIndex);
        return lines;
    }
};

} // namespace

TEST_F(Playing, PlaysBranchesASubScriptChoicesAndVariables) {
    // The path through it: visits starts at 0 and Common.Greet raises it to 1, so `visits > 1`
    // fails, the elseif branch runs and double(1) prints 2. The first choice sets side before
    // jumping to Left, whose text needs it.
    resources.Add("Scripts/Day", "# Start\n"
                                 "@set visits = 0; g_met = true\n"
                                 "主持人.微笑: 你好。\n"
                                 "@gosub Common.Greet\n"
                                 "@if visits > 1\n"
                                 "    又来了。\n"
                                 "@elseif visits == 1\n"
                                 "    来了 {double(visits)} 次。\n"
                                 "@else\n"
                                 "    第一次。\n"
                                 "@endif\n"
                                 "@choice 左 goto:.Left set:side='左'\n"
                                 "@choice 右 goto:.Right\n"
                                 "# Left\n"
                                 "去了{side}边。\n"
                                 "@stop\n"
                                 "# Right\n"
                                 "右边。\n");
    resources.Add("Scripts/Common", "# Greet\n@set visits = visits + 1\n@return\n");
    play("Day");

    EXPECT_EQ(lastText(), "你好。");
    EXPECT_EQ(actors->changes, std::vector<std::string>{"主持人.微笑"});
    EXPECT_TRUE(player->WaitingForInput());
    tap();
    EXPECT_EQ(lastText(), "来了 2 次。");
    tap();
    ASSERT_EQ(player->Choices().Options().size(), 2u);
    EXPECT_EQ(player->Choices().Options()[1].text, "右");
    EXPECT_TRUE(player->Choices().Choose(0));
    RunFrames(2);
    EXPECT_EQ(lastText(), "去了左边。");
    tap();
    EXPECT_FALSE(player->Playing());
    // The g_ prefix decides where a variable lives: g_met lands in the global state and must not
    // appear in the game state, while visits does the opposite.
    EXPECT_EQ(state.Global().variables.Get("g_met"), Value(true));
    EXPECT_FALSE(state.Game().variables.Has("g_met"));
    EXPECT_EQ(state.Game().variables.Get("visits"), Value(1));
}

TEST_F(Playing, LogsAFailedCommandWithItsScriptAndLineAndGoesOn) {
    // Three commands in a row fail for different reasons: no audio service, no such label, and a
    // return without a gosub. The last print comes out only if each failure is logged and passed
    // over.
    resources.Add("Scripts/Guide",
                  "@bgm Music/Night wait:true\n@goto .Missing\n@return\n@print 还在 waitInput:false\n");
    engine::LogCapture log;
    play("Guide");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Guide:1: 'bgm' failed: no audio service"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Guide:2: 'goto' failed: no label 'Missing'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Guide:3: Failed to return to the last gosub"));
    EXPECT_EQ(lastText(), "还在");
    EXPECT_FALSE(player->Playing());
}

TEST_F(Playing, HonoursConditionsOnAnyCommandAndStartsAtALabel) {
    // Starting at Later leaves out the first print but still runs the @set below the label. Both
    // ways of writing a condition are used, bare (2 > 5, skipped) and in braces (2 == 2, shown).
    resources.Add("Scripts/Day", "@print 开头\n# Later\n@set n = 2\n@print 跳过 if:n>5 waitInput:false\n"
                                 "@print 显示 if:{n == 2} waitInput:false\n");
    play("Day", "Later");
    ASSERT_EQ(player->DefaultPrinter().printed.size(), 1u);
    EXPECT_EQ(lastText(), "显示");
}

TEST_F(Playing, AutoPlayAndSkipStandInForTheTap) {
    resources.Add("Scripts/Day", "一。\n二。\n三。\n");
    play("Day");
    EXPECT_EQ(lastText(), "一。");
    player->AutoPlay = true;
    // The auto-play delay has to fall between these checks: the line still stands after 60 frames
    // and has given way after 100.
    RunFrames(60);
    EXPECT_EQ(lastText(), "一。") << "a line stands for the auto-play delay";
    RunFrames(40);
    EXPECT_EQ(lastText(), "二。");
    // Auto-play goes off first, so that only skipping can move the script from here on.
    player->AutoPlay = false;

    // Skipping read lines stops at a line never seen; skipping everything does not.
    player->SetSkipActive(true);
    RunFrames(5);
    EXPECT_EQ(lastText(), "二。");
    // The mode changes while skipping is already active, and the player picks it up without a
    // second SetSkipActive. With no wait left to hold it, the script runs through its last line
    // and ends.
    player->Skip = SkipMode::Everything;
    RunFrames(5);
    EXPECT_FALSE(player->Playing());
    EXPECT_EQ(lastText(), "三。");
}

TEST_F(Playing, ATapFirstCompletesTheTextThenContinues) {
    // This printer's Print returns only once completion is requested, which keeps the text in the
    // middle of its reveal for as long as the test needs.
    RevealingPrinter printer;
    player->SetPrinter(&printer);
    resources.Add("Scripts/Day", "很长很长的一句话。\n下一句。\n");
    play("Day");
    ASSERT_TRUE(printer.Revealing());
    // The first tap only ends the reveal: the same text stays and the player now waits for input.
    // The second tap answers that wait and brings the next line.
    player->Continue();
    RunFrames(1);
    EXPECT_FALSE(printer.Revealing());
    EXPECT_TRUE(player->WaitingForInput());
    EXPECT_EQ(printer.printed.back().text, "很长很长的一句话。");
    player->Continue();
    RunFrames(1);
    EXPECT_EQ(printer.printed.back().text, "下一句。");
    // The second line is still being revealed by a printer that lives on this test's stack. Stop
    // playback first, then detach the printer, so that the player holds no pointer to it once the
    // test returns.
    player->Stop();
    EXPECT_FALSE(player->Playing());
    player->SetPrinter(nullptr);
}

TEST_F(Playing, PlaysTransientTextAndStopsFromOutside) {
    // The text is played directly, without being added to the resources. One frame is enough to
    // run the @set and reach the printed line, where the player is waiting when Stop is called
    // from outside.
    player->PlayTransient("Console", "@set typed = true\n等着。\n");
    RunFrames(1);
    EXPECT_TRUE(player->PlayedScript()->Transient());
    EXPECT_EQ(state.Game().variables.Get("typed"), Value(true));
    player->Stop();
    RunFrames(2);
    EXPECT_FALSE(player->Playing());
    EXPECT_FALSE(player->WaitingForInput());
}

TEST_F(Playing, APrintNamesItsPrinterItsSpeakersShownNameAndPaceAndTellsWhenItStartsAndEnds) {
    RecordingTextPrinter side;
    player->RegisterPrinter("Side", &side);
    std::vector<std::string> told;
    // The two listeners note different things, the author at the start ("-" when there is none)
    // and the text at the end, so the list shows both the order and the content of the events.
    auto started = player->PrintStarted.Listen(
        [&](const PrintedMessage& message) { told.push_back("start " + message.authorId.value_or("-")); });
    auto finished =
        player->PrintFinished.Listen([&](const PrintedMessage& message) { told.push_back("end " + message.text); });
    // `default:true` makes Side the target of later lines, so the second print reaches it without
    // naming it. The third names Default for itself alone and leaves that choice as it was.
    resources.Add("Scripts/Day", "@print 你好 author:小昼 as:阿昼 speed:2 fadeTime:0.5 printer:Side default:true "
                                 "waitInput:false\n"
                                 "@print 。 append:true waitInput:false\n"
                                 "@print 旁白 printer:Default waitInput:false\n"
                                 "@print 无人 printer:Nobody waitInput:false\n"
                                 "@stop\n");
    engine::LogCapture log;
    play("Day");

    ASSERT_EQ(side.printed.size(), 1u) << "the second line joins the first";
    const auto& line = side.printed[0];
    EXPECT_EQ(line.text, "你好。");
    EXPECT_EQ(line.authorId, "小昼");
    EXPECT_EQ(line.authorLabel, "阿昼");
    EXPECT_FLOAT_EQ(line.speed, 2);
    EXPECT_EQ(line.fadeTime, 0.5f);
    EXPECT_EQ(&player->Printer(), &side) << "the named printer stays the one lines go to";
    EXPECT_EQ(lastText(), "旁白");
    // An appended print reports only its own piece, "。", although the printer now holds the joined
    // line. The print to the unknown printer adds no events, just the logged error.
    EXPECT_EQ(told, (std::vector<std::string>{"start 小昼", "end 你好", "start -", "end 。", "start -", "end 旁白"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no printer 'Nobody'"));
    player->SetPrinter(nullptr);
}

TEST_F(Playing, GoingBackRestoresTheVariablesAndThePlaceAndReplaysFromThere) {
    // Counting from zero, the spoken lines are 1, 8 and 5, in the order they are played. On the
    // way n goes from 1 to 2 before the gosub and to 3 after the return, while g_seen rises to 2.
    resources.Add("Scripts/Day", "@set n = 1; g_seen = 1\n"
                                 "第一句 {n}。\n"
                                 "@set n = n + 1\n"
                                 "@gosub .Aside\n"
                                 "@set n = n + 1; g_seen = g_seen + 1\n"
                                 "第三句 {n}。\n"
                                 "@stop\n"
                                 "# Aside\n"
                                 "第二句 {n}。\n"
                                 "@return\n");
    std::vector<PlaybackSpot> wentBack;
    auto listening = state.onRollback.Listen([&](const PlaybackSpot& spot) { wentBack.push_back(spot); });
    auto started = player->PreloadAndPlay("Day");
    RunFrames(2);
    tap();
    EXPECT_EQ(lastText(), "第二句 2。");
    EXPECT_EQ(player->GosubStack().size(), 1u);
    tap();
    EXPECT_EQ(lastText(), "第三句 3。");
    EXPECT_EQ(steps(), (std::vector<int>{8, 5})) << "two steps kept, the oldest gone";

    // Back one line: into the sub-script again, with its variables and its way back.
    EXPECT_TRUE(back(player->StepBack()));
    EXPECT_EQ(lastText(), "第二句 2。");
    EXPECT_EQ(state.Game().variables.Get("n"), Value(2));
    EXPECT_EQ(player->GosubStack().size(), 1u);
    EXPECT_EQ(state.Global().variables.Get("g_seen"), Value(2)) << "the global progress is not gone back on";
    EXPECT_EQ(steps(), std::vector<int>{8});
    // Returning from the sub-script runs the @set again, this time from the restored 2, so n
    // becomes 3 once more.
    tap();
    EXPECT_EQ(lastText(), "第三句 3。") << "not 4: the variable went back with the line";
    EXPECT_EQ(player->GosubStack().size(), 0u);

    // The first line's step went past the limit; the line before is still there.
    auto first = PlaybackSpot{"Day", 1, 0};
    EXPECT_FALSE(back(state.Rollback([&](const RollbackSnapshot& step) { return step.spot == first; })));
    EXPECT_EQ(lastText(), "第三句 3。");
    auto second = PlaybackSpot{"Day", 8, 0};
    EXPECT_TRUE(back(state.Rollback([&](const RollbackSnapshot& step) { return step.spot == second; })));
    EXPECT_EQ(lastText(), "第二句 2。");
    // Three attempts were made so far, but the refused one sent no notice; listeners hear only of
    // a rollback that took place.
    EXPECT_EQ(wentBack, (std::vector<PlaybackSpot>{second, second}));

    // Purging removes the steps but leaves the current line and its text alone, so StepBack has
    // nowhere to go and answers false.
    state.PurgeRollbackData();
    EXPECT_FALSE(back(player->StepBack()));
    EXPECT_EQ(lastText(), "第二句 2。");
}
