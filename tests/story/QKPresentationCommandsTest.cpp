/*
 * Plays short scripts through the story player and checks what the game's presentation commands do
 * to panels, backgrounds, portraits, camera and input. The Presentation fixture fills a service
 * container with real managers, whose panel factory and picture lookup are small local functions.
 * Test panels record the calls that reach them, so a test plays a script for a few frames and then
 * reads those records, the player's variables and the captured log. Services must be created
 * before the player starts, and the player must stop before they are destroyed. QKPrintTap needs
 * none of these services and compares the print command before and after registration.
 */
#include "story/script/QKPresentationCommands.h"
#include "story/StoryPlayerTest.h"
#include "story/camera/QKCameraManager.h"
#include "story/input/QKInputManager.h"
#include "story/ui/QKUIManager.h"

#include "state/SceneFlow.h"

#include "novel/actors/ActorManager.h"

#include "novel/ui/EnginePanels.h"

#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/widgets/Canvas.h"

using namespace novel;

namespace {

// Records what the show command hands over, yet still lets CustomPanel do the real showing, so
// Visible() stays truthful.
struct NotePanel : CustomPanel, IParameterized {
    std::vector<std::string> received;
    bool asap = false;
    std::vector<std::optional<float>> showDurations;
    engine::Task<> ChangeVisibility(bool show, std::optional<float> duration,
                                    engine::CancellationToken token) override {
        // Hides are left out of the record, so the tests can put the panel away by hand without
        // adding entries to showDurations.
        if (show)
            showDurations.push_back(duration);
        return CustomPanel::ChangeVisibility(show, duration, token);
    }
    engine::Task<> SetUIParameters(std::vector<std::string> parameters, bool now) override {
        received = std::move(parameters);
        asap = now;
        return engine::CompletedTask();
    }
};

struct Backdrop : CustomPanel, ITitleBackdrop {
    std::vector<float> hides;
    std::vector<bool> looks;
    // Completes at once, so the script goes straight on to its next command and the test sees the
    // calls in script order.
    engine::Task<> HideCharacter(float seconds) override {
        hides.push_back(seconds);
        return engine::CompletedTask();
    }
    void EnableFreeLook(bool enable) override { looks.push_back(enable); }
};

// Keeps the order and length of the fades but only the colour of the latest one. A colour left out
// of the command arrives as nullopt, which differs from a colour that was given.
struct Overlay : CustomPanel, IFadeOverlay {
    std::vector<std::pair<std::string, float>> fades;
    std::optional<engine::Color> lastColor;
    engine::Task<> FadeOut(float duration, std::optional<engine::Color> color) override {
        fades.emplace_back("out", duration);
        lastColor = color;
        return engine::CompletedTask();
    }
    engine::Task<> FadeIn(float duration, std::optional<engine::Color> color) override {
        fades.emplace_back("in", duration);
        lastColor = color;
        return engine::CompletedTask();
    }
    void ShowLoadingAnimation() override {}
    void HideLoadingAnimation() override {}
    void UpdateProgress(float) override {}
    void Uncover() override {}
};

struct Presentation : StoryPlayerTest {
    QKUIManager* ui = nullptr;
    ActorManager* actors = nullptr;
    engine::LogCapture log;

    Presentation() {
        RegisterPresentationCommands(commands);
        services.Add<QKUIManager>(0, [](ServiceContainer&) {
            return std::make_unique<QKUIManager>(
                [](const std::string& path, engine::GameObject& parent) -> engine::GameObject* {
                    // The object is made under the parent first and gets the panel type that
                    // belongs to its path. An unknown path such as "NoSuchPanel" answers nullptr,
                    // which is how the tests bring about a panel that cannot load.
                    auto& object = engine::GameObject::Create(path, parent);
                    if (path == "ReasoningNote")
                        object.AddComponent<NotePanel>();
                    else if (path == "TitleBackground")
                        object.AddComponent<Backdrop>();
                    else if (path == "ClickThroughPanel")
                        object.AddComponent<ClickThroughPanel>();
                    else if (path == "FadeUI")
                        object.AddComponent<Overlay>();
                    else if (path == "QKVariableInputUI")
                        object.AddComponent<VariableInputPanel>();
                    else
                        return nullptr;
                    return &object;
                });
        });
        services.Add<QKCameraManager>(0);
        services.Add<QKInputManager, IInputService>(0);
        // Backgrounds "1" to "30" and the portraits' "微笑" have pictures; nothing else does.
        services.Add<ActorManager, IActorService>(0, [](ServiceContainer&) {
            return std::make_unique<ActorManager>(
                ActorConfiguration{},
                [](const std::string& actor, const std::string& appearance) -> std::optional<std::string> {
                    // The length is in bytes: "12" passes, while "夜晚街道" takes 12 bytes in UTF-8
                    // and is refused before its first byte is looked at. An empty appearance
                    // passes the length test but reads the terminating null, which is no digit, so
                    // it has no picture either.
                    if (appearance == "微笑" || (appearance.size() <= 2 && std::isdigit(appearance[0])))
                        return actor + "/" + appearance;
                    return std::nullopt;
                });
        });
        // Comes after the last Add and before the lookups below, whose pointers the fixture then
        // uses without checking them.
        services.CreateAll();
        ui = services.TryGet<QKUIManager>();
        actors = services.TryGet<ActorManager>();
        auto started = ui->InitializeService();
        StartPlayer();
        // The panels find the input service as they do in the game.
        ServiceContainer::SetCurrent(&services);
        input = services.TryGet<QKInputManager>();
        auto listening = input->InitializeService();
        input->SetProcessInput(true);
    }
    // The player stops first, while the panels and the input that a waiting command holds are
    // still there. The current container is static state that would outlast this fixture, so it is
    // cleared last.
    ~Presentation() override {
        player->Stop();
        ui->DestroyService();
        input->DestroyService();
        ServiceContainer::SetCurrent(nullptr);
    }
    QKInputManager* input = nullptr;

    // The script's name is "Test", which is why the expected warnings start with "Test:1:" or
    // "Test:2:", the number being the line within the text. Three frames do for commands that
    // finish at once; a test with timed changes has to run more itself.
    void play(const std::string& text) {
        player->PlayTransient("Test", text);
        RunFrames(3);
    }
    // Answers null when the panel cannot load or is not a T. No frame is run here, so the load has
    // to finish within the call itself, and the coroutine writes to a local that is gone once this
    // returns.
    template <typename T>
    T* load(const std::string& name) {
        T* found = nullptr;
        // The manager and path are passed as parameters instead of captured: parameters live in
        // the coroutine's frame, while captures would die with this temporary lambda.
        auto loading = [](QKUIManager& manager, std::string path, T*& out) -> engine::Task<> {
            out = dynamic_cast<T*>(co_await manager.GetOrLoadUI(path, false));
        }(*ui, name, found);
        return found;
    }
    bool warned(const std::string& text) { return log.Contains(engine::LogLevel::Warning, text); }
};

} // namespace

TEST(EasingTypeExtensions, MapsEveryScriptEasingToItsCurve) {
    using engine::Ease;
    // Compares the curves at both ends and three points between, so two curves that merely share
    // their end points are told apart.
    auto sameAs = [](EasingType type, auto expected) {
        auto curve = EasingTypeExtensions::ToEase(type);
        for (float t : {0.f, 0.2f, 0.5f, 0.9f, 1.f})
            EXPECT_NEAR(curve(t), expected(t), 1e-5f) << static_cast<int>(type) << " at " << t;
    };
    auto engineCurve = [](Ease ease) { return [ease](float t) { return engine::Evaluate(ease, t); }; };
    auto linear = [](float t) { return t; };
    sameAs(EasingType::Linear, linear);
    // SmoothStep gives a straight line here in spite of its name, and so does a number that is
    // used as an easing without being one the mapping knows.
    sameAs(EasingType::SmoothStep, linear);
    sameAs(static_cast<EasingType>(40), linear);
    sameAs(EasingType::Spring, engineCurve(Ease::OutElastic));
    sameAs(EasingType::EaseOutBounce, engineCurve(Ease::OutBounce));
    sameAs(EasingType::EaseInQuad, engineCurve(Ease::InQuad));
    // Written out by hand: at 0.5 the fifth power gives 0.03125.
    sameAs(EasingType::EaseInQuint, [](float t) { return t * t * t * t * t; });
    // Two quarter circles that meet at 0.5. At 0.2 the first half gives (1 - sqrt(0.84)) / 2,
    // about 0.042; at 0.9 the second gives (sqrt(0.96) + 1) / 2, about 0.99.
    sameAs(EasingType::EaseInOutCirc, [](float t) {
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
    });
    // Checked only where the curve has to pass: both ends and the middle.
    auto elastic = EasingTypeExtensions::ToEase(EasingType::EaseInOutElastic);
    EXPECT_FLOAT_EQ(elastic(0), 0);
    EXPECT_NEAR(elastic(0.5f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(elastic(1), 1);
}

TEST_F(Presentation, ShowsAPanelWithItsParametersAndWarnsForOneThatCannotLoad) {
    // The empty item between the two commas must arrive as an empty string, so that later
    // parameters keep their positions. The second line names a panel the factory refuses, and the
    // script carries on with a warning.
    play("@showUIParams ReasoningNote params:3,,晚上\n@showUIParams NoSuchPanel\n");
    auto note = ui->GetUI<NotePanel>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->received, (std::vector<std::string>{"3", "", "晚上"}));
    EXPECT_FALSE(note->asap);
    EXPECT_TRUE(note->Visible());
    EXPECT_TRUE(warned("Test:2: Failed to show 'NoSuchPanel' UI: managed UI with the specified resource name not "
                       "found."));

    // The show takes the script's time; without one the panel shows in its own way. A shown panel is not shown again.
    note->ChangeVisibility(false, 0.f, {}).Forget();
    // The first line shows the hidden panel with a time of 0. The second finds it shown already
    // and must not reach ChangeVisibility, so no 2 appears in the list below.
    play("@showUIParams ReasoningNote time:0\n@showUIParams ReasoningNote time:2\n");
    note->ChangeVisibility(false, 0.f, {}).Forget();
    play("@showUIParams ReasoningNote\n");
    // The entries come from the very first show without a time, the show with time:0, and the last
    // show, again without one.
    EXPECT_EQ(note->showDurations, (std::vector<std::optional<float>>{std::nullopt, 0.f, std::nullopt}));
}

TEST_F(Presentation, TitleBackdropCommandsWarnOutsideTheTitleScene) {
    // No backdrop has been loaded yet, so both commands find nothing to act on and warn with their
    // own line numbers.
    play("@hidePresenter time:0.2\n@freeLook false\n");
    EXPECT_TRUE(warned("Test:1: hidePresenter命令只能在标题场景中使用"));
    EXPECT_TRUE(warned("Test:2: freeLook命令只能在标题场景中使用"));

    // Loading the backdrop is all that changes between the two halves of this test.
    auto backdrop = load<Backdrop>("TitleBackground");
    ASSERT_NE(backdrop, nullptr);
    play("@hidePresenter\n@hidePresenter time:0\n@freeLook\n@freeLook false\n");
    // Without a time hidePresenter takes 0.5 seconds, and an explicit 0 is kept instead of being
    // taken for a missing value. In the same way a bare freeLook means true.
    EXPECT_EQ(backdrop->hides, (std::vector<float>{0.5f, 0.f}));
    EXPECT_EQ(backdrop->looks, (std::vector<bool>{true, false}));
}

TEST_F(Presentation, ClickWaitsForATapOrAKeyAndHoldsBackEveryOtherInputMeanwhile) {
    // With no panel to catch the tap the command warns and lets the script go on; waiting here
    // would block the story for good.
    play("@click\n@set after = true\n");
    EXPECT_TRUE(warned("Test:1: 找不到 ClickThroughPanel，无法等待点击"));
    EXPECT_EQ(player->GetVariable("after"), Value(true));

    auto catcher = load<ClickThroughPanel>("ClickThroughPanel");
    ASSERT_NE(catcher, nullptr);
    // The variable after each click is a marker: it stays unset until that click has been
    // answered.
    play("@click\n@set tapped = true\n@click\n@set pressed = true\n");
    EXPECT_TRUE(catcher->Visible());
    EXPECT_FALSE(player->GetVariable("tapped"));
    // Submit and Cancel stay open because a key must be able to answer the click; the other two
    // would act on the story behind the panel.
    EXPECT_TRUE(input->IsSampling("Submit"));
    EXPECT_TRUE(input->IsSampling("Cancel"));
    EXPECT_FALSE(input->IsSampling("Rollback"));
    EXPECT_FALSE(input->IsSampling("StageSubmitUI"));
    catcher->OnClick();
    RunFrames(2);
    EXPECT_EQ(player->GetVariable("tapped"), Value(true));
    EXPECT_TRUE(catcher->Visible()) << "the second click waits";
    // Answers the second click through the input service instead of the panel, so both ways out
    // are covered.
    input->GetSampler("Cancel")->Activate(1);
    RunFrames(2);
    EXPECT_EQ(player->GetVariable("pressed"), Value(true));
    EXPECT_FALSE(catcher->Visible()) << "a key puts the panel away as a tap does";
    EXPECT_TRUE(input->IsSampling("Rollback"));

    // Stops the script while the click still waits, so the panel has to be put away by the
    // cancelled command and not by an answer.
    play("@click\n");
    player->Stop();
    RunFrames(1);
    EXPECT_FALSE(catcher->Visible()) << "a stopped script takes it away";
}

TEST_F(Presentation, FadesCoverAndRevealInTheColourGivenAndRefuseOneThatIsNone) {
    auto overlay = load<Overlay>("FadeUI");
    ASSERT_NE(overlay, nullptr);
    play("@fadeOut 0.5 color:black\n@fadeIn\n");
    // A fadeIn without a duration takes 0 seconds. It comes last and names no colour, so it also
    // replaces the black of the fadeOut with nullopt.
    EXPECT_EQ(overlay->fades, (std::vector<std::pair<std::string, float>>{{"out", 0.5f}, {"in", 0.f}}));
    EXPECT_EQ(overlay->lastColor, std::nullopt);

    play("@fadeIn 1 color:#80808080\n@fadeIn color:nocolour\n");
    // Two fades from the first script and one from the second: the line with the unreadable colour
    // logs an error and never reaches the overlay.
    ASSERT_EQ(overlay->fades.size(), 3u);
    // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(overlay->lastColor->a, 128 / 255.f, 1e-5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "color参数值无效: nocolour"));
}

TEST_F(Presentation, BackgroundTurnsAddToWhereItStands) {
    // The angles add up to 90 + 90 = 180. Were they absolute, the second turn would change nothing
    // and the background would stop at 90.
    play("@back 12 time:0\n@back rotate:0,0,90 time:0.2\n@back rotate:0,0,90 time:0.2\n");
    RunFrames(40);
    auto background = actors->GetActor("MainBackground");
    ASSERT_NE(background, nullptr);
    EXPECT_NEAR(background->Rotation().z, 180, 1e-3f);
    EXPECT_EQ(background->Object()->GetTransform().localRotation, background->Rotation().z);

    // A single number turns about x alone; the axes left out keep what they had, so z stays at
    // 180.
    play("@back rotate:30 time:0.1\n");
    RunFrames(10);
    EXPECT_NEAR(background->Rotation().x, 30, 1e-3f);
    EXPECT_NEAR(background->Rotation().z, 180, 1e-3f);

    // A hidden background takes the turn at once, however long the command says.
    play("@back 3 id:Other visible:false time:0\n@back id:Other rotate:0,0,45 time:5\n");
    EXPECT_NEAR(actors->GetActor("Other")->Rotation().z, 45, 1e-3f);
}

TEST_F(Presentation, ABackgroundWithoutThatPictureKeepsTheOneItHad) {
    play("@back 12 time:0\n@back 夜晚街道\n@back 夜晚街道\n");
    // Each line ends with its other changes, a fade of the time given.
    RunFrames(60);
    auto background = actors->GetActor("MainBackground");
    EXPECT_EQ(background->Appearance(), "12");
    // The path is the one the fixture's lookup builds, actor and appearance joined by a slash. The
    // missing picture must change neither this nor the appearance name.
    EXPECT_EQ(background->Picture(), "MainBackground/12");
    // One error for each of the two lines: asking again for the same missing picture is reported
    // again.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(Presentation, AnAvatarPutsAwayEveryOtherPortraitShown) {
    // Shows two avatars and one ordinary character. The avatar command must put away 小昼头像 but
    // leave 小昼, who is on stage as a character and not as an avatar.
    play("@char 小昼头像.微笑 time:0\n@char 小夜头像.微笑 time:0\n@char 小昼.微笑 time:0\n@avatar 小夜头像.微笑 "
         "time:0\n");
    ASSERT_NE(actors->GetActor("小昼"), nullptr);
    EXPECT_FALSE(actors->GetActor("小昼头像")->Visible());
    EXPECT_TRUE(actors->GetActor("小夜头像")->Visible());
    EXPECT_TRUE(actors->GetActor("小昼")->Visible());
}

TEST_F(Presentation, ClearColourIsBlackUnlessAColourIsGiven) {
    auto camera = services.TryGet<QKCameraManager>();
    camera->InitializeService().Forget();
    play("@clearColor #FF0000\n");
    EXPECT_EQ(camera->Camera()->backgroundColor, (glm::vec4{1, 0, 0, 1}));
    // The camera is red at this point, so black proves that an unreadable colour is replaced and
    // not merely ignored.
    play("@clearColor 泥土色\n");
    EXPECT_EQ(camera->Camera()->backgroundColor, (glm::vec4{0, 0, 0, 1}));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Failed to parse '泥土色' color to apply clear color modification."));
    // Turns the camera red again first; otherwise the black left by the failed colour would hide a
    // bare command that does nothing.
    play("@clearColor #FF0000\n@clearColor\n");
    EXPECT_EQ(camera->Camera()->backgroundColor, (glm::vec4{0, 0, 0, 1}));
}

TEST_F(Presentation, InputStoresTheAnswerAsTheTypeAsksAndHoldsBackTheStoryMeanwhile) {
    // Two questions in a row and a marker behind them. The marker must stay out of reach until
    // both have been answered.
    play("@input g_name summary:你的名字？ value:小昼\n@input count type:Numeric\n@set after = true\n");
    auto panel = ui->GetUI<VariableInputPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Summary(), "你的名字？");
    EXPECT_EQ(panel->Initial(), "小昼");
    for (auto name : {"Continue", "ToggleUI", "Rollback", "Submit"})
        EXPECT_FALSE(input->IsSampling(name)) << name << " gets through while the player types";
    EXPECT_TRUE(panel->Submit("纸蛾"));
    RunFrames(3);
    EXPECT_EQ(player->GetVariable("g_name"), Value("纸蛾"));
    // The second question takes over the same panel, so it is still up after the first answer.
    EXPECT_TRUE(panel->Visible());
    // A refused answer leaves the question open: the variable stays unset and the next Submit
    // still counts. The accepted "3" is then stored as a number, not as text.
    EXPECT_FALSE(panel->Submit("三")) << "a number is asked for";
    EXPECT_FALSE(player->GetVariable("count"));
    EXPECT_TRUE(panel->Submit("3"));
    RunFrames(20);
    EXPECT_EQ(player->GetVariable("count"), Value(3));
    EXPECT_EQ(player->GetVariable("after"), Value(true));
    EXPECT_FALSE(panel->Visible());
    EXPECT_TRUE(input->IsSampling("Continue"));

    // after is still true from the first script. The line that would make it false must not run,
    // since the script is stopped at the question.
    play("@input g_name\n@set after = false\n");
    EXPECT_TRUE(panel->Visible());
    player->Stop();
    RunFrames(20);
    EXPECT_FALSE(panel->Visible()) << "a stopped script takes the question away";
    // With no question open, a late answer is refused instead of being stored.
    EXPECT_FALSE(panel->Submit("迟到"));
    EXPECT_EQ(player->GetVariable("after"), Value(true));
}

namespace {

/// A player told not to complete commands on a tap, printing into a box that reveals until it is asked to complete.
struct QKPrintTap : StoryPlayerTest {
    RevealingPrinter printer;
    QKPrintTap() {
        // This setting alone would leave a line revealing after a tap, so any completion seen
        // below comes from the print command itself.
        StartPlayer({.completeOnContinue = false});
        player->SetPrinter(&printer);
    }
    // The printer belongs to this struct and is destroyed before the base's player, so the
    // playback has to end here while the printer still exists.
    ~QKPrintTap() override { player->Stop(); }
    /// Whether a tap while the line appears shows it whole and leaves the script waiting for the next tap.
    bool tapShowsTheLineWhole() {
        player->PlayTransient("Test", "很长很长的一句话。\n下一句。\n");
        RunFrames(2);
        EXPECT_TRUE(printer.Revealing());
        player->Continue();
        RunFrames(2);
        // Both halves matter: the line must be whole, and the same tap must not have carried the
        // script on to the next line.
        return !printer.Revealing() && player->WaitingForInput();
    }
};

} // namespace

// The engine's print heeds the player's setting and leaves the line appearing; the game's print always shows it whole.
TEST_F(QKPrintTap, TheGamesPrintShowsALineWholeOnATapWhateverThePlayersSetting) {
    EXPECT_FALSE(tapShowsTheLineWhole());
    // Registers the game's commands over the ones in use, after the engine's print has been tried
    // in the same fixture, so that only the command differs between the two calls.
    RegisterPresentationCommands(commands);
    EXPECT_TRUE(tapShowsTheLineWhole());
    // The line is whole by now, so this tap moves on to the second one.
    player->Continue();
    RunFrames(2);
    EXPECT_EQ(printer.printed.back().text, "下一句。");
}
