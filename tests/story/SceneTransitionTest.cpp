/*
 * Runs the @preTrans and @runTrans script commands through a script player and checks the panel's
 * visibility, the alpha of its picture and the messages heard on the SceneTransition channel. The
 * fixture registers the commands and a UI manager whose factory builds the panel in code, then
 * starts the player. A test that wants the panel calls loadPanel first; `play` then runs a script
 * for a number of frames.
 */
#include "story/StoryPlayerTest.h"
#include "story/script/QKTransitionCommands.h"
#include "story/ui/QKSceneTransitionUI.h"
#include "story/ui/QKUIManager.h"

#include "core/Broadcaster.h"

#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Image.h"

using namespace novel;

namespace {

// Keeps the types in order of arrival, so a test can compare the whole sequence and notice a
// message that is missing, doubled or out of turn.
struct Heard : IBroadcastReceiver {
    std::vector<EMessageType> types;
    void BroadcastReceived(const std::any&, EMessageChanel, EMessageType type, const BroadcastArgs&) override {
        types.push_back(type);
    }
};

/// The transition commands on a panel whose capture is a picture of nothing: what is tested is the fade around it.
struct Transitions : StoryPlayerTest {
    QKUIManager* ui = nullptr;
    QKSceneTransitionUI* panel = nullptr;
    Heard heard;
    engine::LogCapture log;
    int captures = 0;

    Transitions() {
        // The broadcaster is reached through static calls and `heard` is a member of the fixture,
        // so the reset runs before and after each test to keep them apart.
        Broadcaster::Reset();
        Broadcaster::SubscribeToChannel(heard, EMessageChanel::SceneTransition);
        RegisterTransitionCommands(commands);
        services.Add<QKUIManager>(0, [](ServiceContainer&) {
            return std::make_unique<QKUIManager>(
                [](const std::string& path, engine::GameObject& parent) -> engine::GameObject* {
                    if (path != "QKSceneTransitionUI")
                        return nullptr;
                    auto& object = engine::GameObject::Create(path, parent);
                    auto& picture = engine::GameObject::Create("Picture", object);
                    auto& transition = object.AddComponent<QKSceneTransitionUI>();
                    // alpha() reads the picture through this pointer, so it has to be set while
                    // the panel is built.
                    transition.image = picture.AddComponent<engine::RawImage>();
                    return &object;
                });
        });
        services.CreateAll();
        ui = services.TryGet<QKUIManager>();
        auto started = ui->InitializeService();
        StartPlayer();
    }
    ~Transitions() override {
        // Stopping a transition midway still hides the panel and announces the end, so the player
        // stops while the UI service and the broadcaster are in place.
        player->Stop();
        ui->DestroyService();
        Broadcaster::Reset();
    }
    void loadPanel() {
        auto loading = ui->GetOrLoadUI("QKSceneTransitionUI");
        RunFrames(1);
        panel = ui->GetUI<QKSceneTransitionUI>();
        ASSERT_NE(panel, nullptr);
        // Replaces the real capture by one that counts its calls and hands back a null texture.
        panel->capture = [this] {
            ++captures;
            return std::shared_ptr<engine::Texture>();
        };
    }
    void play(const std::string& text, int frames = 3) {
        player->PlayTransient("Test", text);
        RunFrames(frames);
    }
    float alpha() const { return panel->image->color.a; }
};

TEST_F(Transitions, ACaptureStandsUntilTheCrossfadeTakesItAway) {
    loadPanel();
    player->DefaultPrinter().SetVisible(true);
    // At 60 frames a second 17 frames are 0.28 s, a little over half of the 0.5 s fade; the
    // tolerance of 0.1 takes up the frames the script needs to get going.
    play("@preTrans\n@runTrans time:0.5", 17);
    EXPECT_EQ(captures, 1);
    EXPECT_TRUE(panel->Visible());
    EXPECT_NEAR(alpha(), 0.5f, 0.1f);
    EXPECT_FALSE(player->DefaultPrinter().Visible());
    EXPECT_EQ(heard.types, (std::vector{EMessageType::Started}));
    RunFrames(20);
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(alpha(), 0);
    EXPECT_EQ(heard.types, (std::vector{EMessageType::Started, EMessageType::Ended}));
}

TEST_F(Transitions, OtherTransitionsEndAtOnceButAreStillAnnounced) {
    loadPanel();
    // Three frames are 0.05 s, so an end seen by then shows that the 2 s are not waited out.
    play("@preTrans\n@runTrans Dissolve time:2");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Message, "NotSupported Yet"));
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(heard.types, (std::vector{EMessageType::Started, EMessageType::Ended}));
}

TEST_F(Transitions, StoppingMidwayStillHidesAndAnnouncesTheEnd) {
    loadPanel();
    // 30 frames are 0.5 s of a 5 s fade, so the end seen below comes from Stop and not from the
    // fade running out.
    play("@preTrans\n@runTrans time:5", 30);
    player->Stop();
    RunFrames(2);
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(alpha(), 0);
    EXPECT_EQ(heard.types, (std::vector{EMessageType::Started, EMessageType::Ended}));
}

TEST_F(Transitions, WithoutThePanelBothCommandsFail) {
    // loadPanel is left out on purpose: each command logs one error, and neither gets as far as a
    // broadcast.
    play("@preTrans\n@runTrans");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Failed to perform scene transition: 'ISceneTransitionUI' UI is not available."));
    EXPECT_TRUE(heard.types.empty());
}

} // namespace
