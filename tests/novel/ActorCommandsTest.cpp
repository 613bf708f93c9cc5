#include "novel/PlayerTest.h"

#include "novel/actors/ActorManager.h"
#include "novel/actors/BackgroundMatcher.h"
#include "novel/actors/Easing.h"

#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UIFilter.h"

using namespace novel;

namespace {

/// A stage whose actors have a picture for every appearance but "无".
struct Staging : PlayerTest<> {
    ActorManager* actors = nullptr;
    engine::LogCapture log;

    Staging() {
        services.Add<ActorManager, IActorService>(0, [](ServiceContainer&) {
            return std::make_unique<ActorManager>(
                ActorConfiguration{},
                [](const std::string& actor, const std::string& appearance) -> std::optional<std::string> {
                    if (appearance == "无")
                        return std::nullopt;
                    return actor + "/" + appearance;
                });
        });
        services.CreateAll();
        actors = services.TryGet<ActorManager>();
        StartPlayer();
    }

    void play(const std::string& text, int frames = 2) {
        player->PlayTransient("Test", text);
        RunFrames(frames);
    }
    UIActor& actor(const std::string& id) {
        auto* found = actors->GetActor(id);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
};

struct Placed {
    glm::vec2 position{0, 0};
    float turn = 0;
    glm::vec2 scale{1, 1};
    engine::Color tint = engine::Color::White();
    bool visible = true;
};

} // namespace

TEST_F(Staging, EachCharacterParameterReachesTheActor) {
    const std::pair<const char*, Placed> cases[] = {
        {"@char 甲.微笑 time:0", {}},
        {"@char 甲.微笑 position:100,50 time:0\n@char 甲 position:,20 time:0", {.position = {100, 20}}},
        {"@char 甲.微笑 scale:1.5 time:0", {.scale = {1.5f, 1.5f}}},
        {"@char 甲.微笑 scale:2,0.5 time:0\n@char 甲 scale:,3 time:0", {.scale = {2, 3}}},
        {"@char 甲.微笑 rotation:0,0,30 time:0", {.turn = 30}},
        {"@char 甲.微笑 tint:#FF000080 time:0", {.tint = {1, 0, 0, 128 / 255.f}}},
        {"@char 甲.微笑 tint:black time:0", {.tint = {0, 0, 0, 1}}},
        {"@char 甲.微笑 time:0\n@char 甲 visible:false time:0", {.visible = false}},
        {"@char 甲.微笑 visible:false position:-300 time:0\n@char 甲 time:0", {.position = {-300, 0}}},
    };
    for (const auto& [script, placed] : cases) {
        actors->ResetService();
        play(script);
        auto& shown = actor("甲");
        EXPECT_EQ(shown.Appearance(), "微笑") << script;
        EXPECT_EQ(shown.Position(), placed.position) << script;
        EXPECT_FLOAT_EQ(shown.Rotation().z, placed.turn) << script;
        EXPECT_FLOAT_EQ(shown.Object()->GetTransform().localRotation, placed.turn) << script;
        EXPECT_EQ(shown.Scale(), placed.scale) << script;
        EXPECT_NEAR(shown.Tint().a, placed.tint.a, 1e-5f) << script;
        EXPECT_EQ(glm::vec3(shown.Tint().r, shown.Tint().g, shown.Tint().b),
                  glm::vec3(placed.tint.r, placed.tint.g, placed.tint.b))
            << script;
        EXPECT_EQ(shown.Visible(), placed.visible) << script;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(Staging, ChangesRunTogetherAlongTheCurveNamedAndAHiddenActorTakesThemAtOnce) {
    play("@char 甲.微笑 time:0\n"
         "@char 甲 position:100,0 scale:2 tint:#000000 easing:EaseInQuad time:1\n");
    RunFrames(28);
    auto& moving = actor("甲");
    // Half-way in time is a quarter of the way along an in-quad curve.
    EXPECT_NEAR(moving.Position().x, 25, 3);
    EXPECT_NEAR(moving.Scale().x, 1.25f, 0.03f);
    EXPECT_NEAR(moving.Tint().r, 0.75f, 0.03f);
    RunFrames(40);
    EXPECT_EQ(moving.Position().x, 100);

    play("@char 乙.微笑 visible:false time:0\n@char 乙 position:100,0 rotation:0,0,90 time:5\n");
    EXPECT_EQ(actor("乙").Position().x, 100);
    EXPECT_EQ(actor("乙").Rotation().z, 90);
    EXPECT_TRUE(actor("乙").Visible());
}

TEST_F(Staging, ATintOrEasingThatIsNoneOrAMissingPictureFailsTheLineAndLeavesTheActor) {
    play("@char 甲.微笑 position:10 time:0\n"
         "@char 甲 tint:nocolour position:99 time:0\n"
         "@char 甲 easing:Wobbly position:99 time:0\n"
         "@char 甲.无 position:50 time:0\n");
    auto& shown = actor("甲");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "tint参数值无效: nocolour"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Wobbly' is no easing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no picture of '无' for the actor '甲'"));
    EXPECT_EQ(shown.Appearance(), "微笑");
    EXPECT_EQ(shown.Position().x, 50) << "the other changes of a line without its picture still run";
}

TEST_F(Staging, TheEngineBackgroundTakesTheSameParameters) {
    play("@back 12 position:0,40 scale:1.2 tint:#808080 time:0\n");
    auto& background = actor("MainBackground");
    EXPECT_EQ(background.Appearance(), "12");
    EXPECT_EQ(background.Position(), (glm::vec2{0, 40}));
    EXPECT_EQ(background.Scale(), (glm::vec2{1.2f, 1.2f}));
    EXPECT_NEAR(background.Tint().r, 128 / 255.f, 1e-5f);
}

TEST(Easing, EveryNameReadsInAnyCaseAndEachCurveRunsFromZeroToOne) {
    for (auto [name, type] : {std::pair{"linear", EasingType::Linear},
                              {"SMOOTHSTEP", EasingType::SmoothStep},
                              {"Spring", EasingType::Spring},
                              {"easeinquad", EasingType::EaseInQuad},
                              {"EaseInOutCirc", EasingType::EaseInOutCirc},
                              {"EaseInOutElastic", EasingType::EaseInOutElastic}})
        EXPECT_EQ(ParseEasing(name), type) << name;
    EXPECT_EQ(ParseEasing("EaseSideways"), std::nullopt);
    for (int value = 0; value <= static_cast<int>(EasingType::EaseInOutElastic); ++value) {
        auto curve = EasingCurve(static_cast<EasingType>(value));
        EXPECT_NEAR(curve(0), 0, 1e-5f) << value;
        EXPECT_NEAR(curve(1), 1, 1e-5f) << value;
    }
    EXPECT_NEAR(EasingCurve(EasingType::SmoothStep)(0.25f), 0.15625f, 1e-6f);
    EXPECT_GT(EasingCurve(EasingType::Spring)(0.6f), 1) << "a spring overshoots before it settles";
}

TEST_F(Staging, ABlurSoftensTheActorAndLeavesItUnfilteredOnceTakenAway) {
    play("@back 12 time:0\n@blur intensity:1 time:0.5\n");
    auto& background = actor("MainBackground");
    auto* filter = background.Object()->GetComponent<engine::UIFilter>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->filter, engine::FilterKind::Blur);
    EXPECT_GT(background.BlurIntensity(), 0);
    EXPECT_LT(background.BlurIntensity(), 1) << "it grows over the time given";
    RunFrames(40);
    EXPECT_FLOAT_EQ(filter->radius, UIActor::BlurRadius);
    EXPECT_TRUE(filter->Enabled());

    play("@blur MainBackground intensity:0 time:0\n@blur 无人 intensity:1\n");
    EXPECT_FALSE(filter->Enabled());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no actor '无人' to blur"));
}

TEST(BackgroundMatcher, CropCoversTheStageFitShowsAllAndCustomBlendsWidthToHeight) {
    const glm::vec2 picture{1920, 1080};
    for (auto [mode, ratio, stage, scale] : {std::tuple{BackgroundMatchMode::Crop, 0.f, glm::vec2{1920, 1080}, 1.f},
                                             {BackgroundMatchMode::Crop, 0.f, glm::vec2{1920, 1440}, 4 / 3.f},
                                             {BackgroundMatchMode::Crop, 0.f, glm::vec2{2400, 1080}, 1.25f},
                                             {BackgroundMatchMode::Fit, 0.f, glm::vec2{1920, 1440}, 1.f},
                                             {BackgroundMatchMode::Fit, 0.f, glm::vec2{960, 1080}, 0.5f},
                                             {BackgroundMatchMode::Custom, 0.f, glm::vec2{1920, 1440}, 1.f},
                                             {BackgroundMatchMode::Custom, 1.f, glm::vec2{1920, 1440}, 4 / 3.f},
                                             {BackgroundMatchMode::Custom, 0.5f, glm::vec2{1920, 1440}, 7 / 6.f},
                                             {BackgroundMatchMode::None, 0.f, glm::vec2{1920, 1440}, 1.f}})
        EXPECT_NEAR(BackgroundMatcher::Scale(mode, ratio, picture, stage), scale, 1e-5f)
            << static_cast<int>(mode) << " on " << stage.x << " x " << stage.y;
    EXPECT_EQ(BackgroundMatcher::Scale(BackgroundMatchMode::Crop, 0, {0, 0}, {1920, 1080}), 1) << "nothing shown yet";
}

TEST_F(EngineTest, AMatchedPictureStaysCentredAndCoversAStageOfAnotherShape) {
    auto& stage = engine::GameObject::Create("Stage");
    auto& stageRect = stage.AddComponent<engine::RectTransform>();
    stageRect.sizeDelta = {1920, 1440};
    auto& picture = engine::GameObject::Create("Picture", stage);
    auto& pictureRect = picture.AddComponent<engine::RectTransform>();
    pictureRect.SetAnchors(*engine::Anchors::FromName("bottom"));
    pictureRect.pivot = {0.5f, 0};
    pictureRect.sizeDelta = {1920, 1080};
    auto& matcher = stage.AddComponent<BackgroundMatcher>();
    matcher.Add({pictureRect, {}});
    RunFrames(1);
    EXPECT_EQ(pictureRect.pivot, (glm::vec2{0.5f, 0.5f}));
    EXPECT_EQ(pictureRect.anchors, *engine::Anchors::FromName("center"));
    EXPECT_NEAR(pictureRect.localScale.x, 4 / 3.f, 1e-5f);
    stageRect.sizeDelta = {1920, 1080};
    RunFrames(1);
    EXPECT_NEAR(pictureRect.localScale.y, 1, 1e-5f) << "it follows the stage as the window changes";
}

TEST(ActorMetadata, BackgroundsCoverTheStageUnlessTheirEntrySaysOtherwise) {
    auto map = ActorMetadataMap::Parse(R"({"夜景": {"matchMode": "Custom", "customMatchRatio": 0.25}, "12": {}})",
                                       "Actors.json", BackgroundDefaults());
    EXPECT_EQ(map.For("12").matchMode, BackgroundMatchMode::Crop);
    EXPECT_EQ(map.For("别处").matchMode, BackgroundMatchMode::Crop);
    EXPECT_EQ(map.For("夜景").matchMode, BackgroundMatchMode::Custom);
    EXPECT_FLOAT_EQ(map.For("夜景").customMatchRatio, 0.25f);
    for (auto entry : {R"({"夜景": {"matchMode": "Stretch"}})", R"({"夜景": {"customMatchRatio": 2}})"})
        EXPECT_THROW(ActorMetadataMap::Parse(entry, "Actors.json", BackgroundDefaults()), engine::AssetError) << entry;
}

TEST_F(Staging, TheStageIsSavedWithAGameSlotAndComesBackAsItStoodOnLoad) {
    play("@back 12 time:0\n"
         "@blur intensity:0.5 time:0\n"
         "@char 甲.微笑 position:-420,30 rotation:0,0,12 scale:1.2 tint:#FF808080 time:0\n"
         "@char 乙.思考 visible:false time:0\n");
    auto saving = state.SaveGame("Slot1");
    ASSERT_TRUE(saving.IsDone());

    play("@char 甲.大笑 position:0,0 scale:1 tint:white time:0\n@char 丙.微笑 time:0\n@blur intensity:0 time:0\n");
    auto loading = state.LoadGame("Slot1");
    RunFrames(1);
    ASSERT_TRUE(loading.IsDone());
    EXPECT_EQ(actors->GetActor("丙"), nullptr) << "an actor the slot does not have goes";
    auto& first = actor("甲");
    EXPECT_EQ(first.Appearance(), "微笑");
    EXPECT_EQ(first.Picture(), "甲/微笑");
    EXPECT_TRUE(first.Visible());
    EXPECT_EQ(first.Position(), (glm::vec2{-420, 30}));
    EXPECT_FLOAT_EQ(first.Rotation().z, 12);
    EXPECT_EQ(first.Scale(), (glm::vec2{1.2f, 1.2f}));
    EXPECT_NEAR(first.Tint().g, 128 / 255.f, 1e-5f);
    EXPECT_NEAR(first.Tint().a, 128 / 255.f, 1e-5f);
    EXPECT_EQ(actor("乙").Appearance(), "思考");
    EXPECT_FALSE(actor("乙").Visible());
    EXPECT_FLOAT_EQ(actor("MainBackground").BlurIntensity(), 0.5f);
    EXPECT_EQ(actors->Actors(ActorKind::Character).size(), 2u);

    auto missing = state.LoadGame("NoSuchSlot");
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_EQ(actor("甲").Appearance(), "微笑") << "a failed load leaves the stage as it was";
}

TEST_F(Staging, GoingBackToALineBringsTheStageBackAsItStoodThere) {
    play("@back 12 time:0\n"
         "@char 甲.微笑 position:-300,0 time:0\n"
         "第一句。\n"
         "@char 甲.大笑 position:300,0 tint:#808080 time:0\n"
         "@char 乙.思考 time:0\n"
         "@back 3 time:0\n"
         "第二句。\n"
         "@char 甲 position:0,200 scale:2 time:1 wait:false\n"
         "第三句。\n");
    player->Continue();
    RunFrames(2);
    player->Continue();
    RunFrames(5);
    ASSERT_EQ(player->DefaultPrinter().printed.back().text, "第三句。");

    // Back while the last move still runs: it must not carry on over the stage brought back.
    auto going = state.Rollback([](const RollbackSnapshot& step) { return step.spot.lineIndex == 2; });
    RunFrames(70);
    ASSERT_TRUE(going.IsDone());
    auto& first = actor("甲");
    EXPECT_EQ(first.Appearance(), "微笑");
    EXPECT_EQ(first.Picture(), "甲/微笑");
    EXPECT_EQ(first.Position(), (glm::vec2{-300, 0}));
    EXPECT_EQ(first.Scale(), (glm::vec2{1, 1}));
    EXPECT_EQ(first.Tint(), engine::Color::White());
    EXPECT_EQ(actors->GetActor("乙"), nullptr) << "a character that came later leaves the stage";
    EXPECT_EQ(actor("MainBackground").Appearance(), "12");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}
