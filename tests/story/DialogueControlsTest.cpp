/*
 * Drives the dialogue box's control row and continue mark through running services, then checks
 * what the player and the panels do in answer. The fixture builds a script player and a UI manager
 * and makes their container the current one, so components created later in a test can reach both.
 * The button tests fill in the row's fields while its object is inactive, activate it, and then
 * invoke clicks, running frames between steps so that each change can take effect. The last test
 * needs no button: it plays a line and watches the mark come, loop, restart and go.
 */
#include "story/StoryPlayerTest.h"
#include "story/ui/MainSayControlPanelBehavior.h"
#include "story/ui/QKUIManager.h"

#include "novel/ui/EnginePanels.h"

#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

using namespace novel;

namespace {

/// The dialogue box's controls and continue mark, reaching the player through the running services.
struct DialogueControls : StoryPlayerTest {
    engine::LogCapture log;
    ScriptPlayer* scripts = nullptr;

    // Both services are registered before CreateAll, and the container becomes current only after
    // the UI manager has been initialised, so a component that looks services up finds them
    // complete.
    DialogueControls() {
        services.Add<ScriptPlayer>(
            0, [this](ServiceContainer& c) { return std::make_unique<ScriptPlayer>(c, functions, library, state); });
        services.Add<QKUIManager>(0, [](ServiceContainer&) {
            // A story log, and a pause menu where a test loads one.
            return std::make_unique<QKUIManager>(
                [](const std::string& path, engine::GameObject& parent) -> engine::GameObject* {
                    // Any other path gives null, so these two are the only panels the manager can
                    // build here.
                    if (path != "QKBacklogUI" && path != "PauseUI")
                        return nullptr;
                    auto& object = engine::GameObject::Create(path, parent);
                    // The pause menu needs its own type because it is looked up as PausePanel,
                    // while the log is found by its path.
                    if (path == "PauseUI")
                        object.AddComponent<PausePanel>();
                    else
                        object.AddComponent<CustomPanel>();
                    return &object;
                });
        });
        services.CreateAll();
        auto started = services.Get<QKUIManager>().InitializeService();
        scripts = services.TryGet<ScriptPlayer>();
        ServiceContainer::SetCurrent(&services);
    }
    ~DialogueControls() override {
        // The player stops while the container is still current. The container is inherited and
        // outlives this body, so the current pointer has to be cleared here, or the next test
        // could find one already destroyed.
        scripts->Stop();
        ServiceContainer::SetCurrent(nullptr);
    }
};

// AutoPlay is on before the row wakes, yet the image stays white: the tint answers a change and is
// not read from the mode at the start. The first click turns the mode off, the second turns it on
// again, and that change brings the red.
TEST_F(DialogueControls, TintsFollowTheModesChangesNotTheModesFound) {
    scripts->AutoPlay = true;
    auto& object = engine::GameObject::Create("Controls");
    object.SetActive(false);
    auto& row = object.AddComponent<MainSayControlPanelBehavior>();
    auto& autoImage = engine::GameObject::Create("Auto", object).AddComponent<engine::Image>();
    auto& autoButton = autoImage.GetGameObject().AddComponent<engine::Button>();
    row.AutoPlayBtn = autoButton;
    row.AutoPlayBtnImage = autoImage;
    object.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(autoImage.color, engine::Color::White());

    autoButton.onClick.Invoke();
    RunFrames(1);
    EXPECT_FALSE(scripts->AutoPlay);
    autoButton.onClick.Invoke();
    RunFrames(1);
    EXPECT_TRUE(scripts->AutoPlay);
    EXPECT_EQ(autoImage.color, (engine::Color{1, 0, 0, 1}));
}

// The log button puts a pause menu away, when the game has one, and opens the story log over the dialogue.
TEST_F(DialogueControls, TheLogButtonPutsThePauseMenuAwayAndOpensTheLog) {
    auto& ui = services.Get<QKUIManager>();
    auto& object = engine::GameObject::Create("Controls");
    object.SetActive(false);
    auto& row = object.AddComponent<MainSayControlPanelBehavior>();
    row.LogBtn = engine::GameObject::Create("Log", object).AddComponent<engine::Button>();
    object.SetActive(true);
    RunFrames(2);
    auto* backlog = ui.GetUI("QKBacklogUI");
    ASSERT_TRUE(backlog);
    row.LogBtn->onClick.Invoke();
    RunFrames(1);
    EXPECT_TRUE(backlog->Visible()) << "without a pause menu";

    // Hidden again, so the last check can pass only if the second click opened the log.
    backlog->Hide();
    // Loaded only now: the click above ran with no pause menu to put away, the next one runs with
    // one on screen.
    auto loading = ui.LoadAndInstantiateUI("PauseUI", true);
    RunFrames(2);
    auto* pause = ui.GetUI<PausePanel>();
    ASSERT_TRUE(pause);
    pause->Show();
    RunFrames(1);
    row.LogBtn->onClick.Invoke();
    RunFrames(1);
    EXPECT_FALSE(pause->Visible());
    EXPECT_TRUE(backlog->Visible());
}

// The skip button hurries the line being revealed as the skip key does, and the lines after it.
TEST_F(DialogueControls, TheSkipButtonHurriesTheLineOnScreen) {
    RevealingPrinter printer;
    scripts->SetPrinter(&printer);
    scripts->Skip = SkipMode::Everything;
    auto& object = engine::GameObject::Create("Controls");
    object.SetActive(false);
    auto& row = object.AddComponent<MainSayControlPanelBehavior>();
    row.SkipBtn = engine::GameObject::Create("Skip", object).AddComponent<engine::Button>();
    object.SetActive(true);
    scripts->PlayTransient("Test", "很长很长的一句话。\n下一句。\n");
    RunFrames(2);
    ASSERT_TRUE(printer.Revealing());
    row.SkipBtn->onClick.Invoke();
    // Three frames are far too few to reveal both lines at their own pace, so an ended script
    // whose last text is the second line shows that both were hurried.
    RunFrames(3);
    EXPECT_FALSE(scripts->Playing());
    EXPECT_EQ(printer.printed.back().text, "下一句。");
    // The printer is a local, so the player must let go of it before it goes out of scope.
    scripts->SetPrinter(nullptr);
}

TEST_F(DialogueControls, TheContinueMarkLoopsAfreshEachTimeTheScriptWaitsForATap) {
    auto& object = engine::GameObject::Create("Continue");
    auto& mark = engine::GameObject::Create("Mark", object).AddComponent<engine::SkeletonGraphic>();
    // The leaf bone turns from 0 to 90 degrees in a loop of one second, so both the track time and
    // the bone's rotation tell a running loop from a restarted one.
    mark.SetSkeletonData(std::make_shared<const engine::SkeletonData>(engine::ParseSkeleton(
        "bone root\nbone leaf parent=root\nanimation 循环 duration=1\nrotate leaf 0:0 1:90\n", "Test/Mark.skel")));
    auto& indicator = object.AddComponent<QKMainDialogInputIndicator>();
    indicator.indicator = mark;
    mark.GetGameObject().SetActive(false);

    // The wait after the line keeps the script busy once the tap has come, so the mark goes
    // because of the tap and not because the script ended.
    scripts->PlayTransient("Test", "你好。\n@wait 1\n");
    RunFrames(2);
    ASSERT_TRUE(indicator.Visible());
    // About half a second at 60 frames a second: long enough for the fade-in to end and for the
    // track to pass 0.3 s.
    RunFrames(30);
    EXPECT_FLOAT_EQ(mark.color.a, 1);
    auto loop = mark.State().GetCurrent(0);
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->Animation().name, "循环");
    EXPECT_TRUE(loop->loop);
    EXPECT_GT(loop->trackTime, 0.3f);
    // Showing a mark that is already shown must start over, from alpha 0 and the loop's first
    // moment, and not carry on from half a second in.
    indicator.Show();
    EXPECT_FLOAT_EQ(mark.color.a, 0);
    EXPECT_FLOAT_EQ(mark.State().GetCurrent(0)->trackTime, 0);
    EXPECT_FLOAT_EQ(mark.GetSkeleton().FindBone("leaf")->rotation, 0) << "back to the setup pose";

    scripts->Continue();
    RunFrames(2);
    EXPECT_FALSE(indicator.Visible());
    // Going away also empties track 0, so no loop runs on under the hidden mark.
    EXPECT_FALSE(mark.State().GetCurrent(0));
}

} // namespace
