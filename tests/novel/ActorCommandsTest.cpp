/*
 * Plays short novel scripts against a stage of actors and checks where each actor ends up, frame
 * by frame where a change takes time. The fixture registers an actor manager with a made-up
 * picture lookup, starts the player, and its play helper feeds script text and runs frames; tests
 * then read the actors, their two picture layers and the captured log. Saving, loading and
 * rollback are checked by changing the stage afterwards and comparing what comes back. Easing
 * curves, background scaling, actor metadata and transition names are also tested on their own,
 * without the stage.
 */
#include "novel/PlayerTest.h"

#include "novel/actors/ActorManager.h"
#include "novel/actors/BackgroundMatcher.h"
#include "novel/actors/Easing.h"

#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UIFilter.h"

using namespace novel;

namespace {

/// The pose "左侧" of the character "甲", drawn facing left.
ActorConfiguration withPoses() {
    ActorConfiguration configuration;
    configuration.characters = ActorMetadataMap::Parse(
        R"({"甲": {"poses": {"左侧": {"appearance": "微笑", "position": [-420, 30], "scale": 1.2, "look": "Right",
                                     "tint": "#808080"}}}})",
        "Actors.json");
    return configuration;
}

/// A stage whose actors have a picture for every appearance but "无", and the built game's pictures for avatars
/// and dissolve patterns.
struct Staging : PlayerTest<> {
    // Points into the service container, which owns the manager; it is set once CreateAll has
    // built the services.
    ActorManager* actors = nullptr;
    engine::LogCapture log;

    // The order matters: the catalogue is opened first so pictures can be looked up, the manager
    // is registered before CreateAll builds the services, and the player starts last, when the
    // actor commands have a manager to act on.
    Staging() {
        engine::Catalogue::Instance().Open(engine::Catalogue::DefaultFolder());
        services.Add<ActorManager, IActorService>(0, [](ServiceContainer&) {
            return std::make_unique<ActorManager>(
                withPoses(), [](const std::string& actor, const std::string& appearance) -> std::optional<std::string> {
                    if (appearance == "无")
                        return std::nullopt;
                    // A picture is named after actor and appearance, as in "甲/微笑", which lets
                    // tests check Picture without real image files.
                    return actor + "/" + appearance;
                });
        });
        services.CreateAll();
        actors = services.TryGet<ActorManager>();
        StartPlayer();
    }

    // The default of two frames is enough for lines with time:0. Tests that want to look at a
    // change on its way pass more frames; 60 of them make one second.
    void play(const std::string& text, int frames = 2) {
        player->PlayTransient("Test", text);
        RunFrames(frames);
    }
    UIActor& actor(const std::string& id) {
        auto* found = actors->GetActor(id);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    /// The picture coming in ("Front") or going ("Back").
    engine::GameObject& layer(const std::string& id, const char* name) { return *actor(id).Object()->Find(name); }
    // Gives null both when the layer has no filter and when it has one that is switched off, since
    // a filter component may stay on the object after its effect has ended.
    engine::UIFilter* filterOn(const std::string& id, const char* name) {
        auto* filter = layer(id, name).GetComponent<engine::UIFilter>();
        return filter && filter->Enabled() ? filter : nullptr;
    }
};

// The expected state of an actor. The defaults are those of a freshly shown one, so a case names
// only what its script changes.
struct Placed {
    glm::vec2 position{0, 0};
    float turn = 0;
    glm::vec2 scale{1, 1};
    engine::Color tint = engine::Color::White();
    bool visible = true;
};

} // namespace

TEST_F(Staging, EachCharacterParameterReachesTheActor) {
    // An element left out of a pair keeps its current value: after position:100,50 the line
    // position:,20 gives (100, 20). A single scale applies to both axes. The tint's last two
    // digits are its alpha, so 80 becomes 128/255. A plain @char line shows a hidden actor again,
    // where it was last placed.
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
        // Removes the actor of the previous case; otherwise its values would carry over into lines
        // that leave them out.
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
    // With the two frames of play this makes 30, or half a second. The curve then stands at 0.5 *
    // 0.5 = 0.25, so x is 25 of 100, scale 1.25 on the way from 1 to 2, and the tint has gone from
    // 1 to 0.75.
    RunFrames(28);
    auto& moving = actor("甲");
    // Half-way in time is a quarter of the way along an in-quad curve.
    EXPECT_NEAR(moving.Position().x, 25, 3);
    EXPECT_NEAR(moving.Scale().x, 1.25f, 0.03f);
    EXPECT_NEAR(moving.Tint().r, 0.75f, 0.03f);
    RunFrames(40);
    EXPECT_EQ(moving.Position().x, 100);

    // The second line asks for five seconds but only two frames run. The actor was hidden, so
    // nothing is animated: it takes the end values at once and becomes visible.
    play("@char 乙.微笑 visible:false time:0\n@char 乙 position:100,0 rotation:0,0,90 time:5\n");
    EXPECT_EQ(actor("乙").Position().x, 100);
    EXPECT_EQ(actor("乙").Rotation().z, 90);
    EXPECT_TRUE(actor("乙").Visible());
}

// A tap while a waited change runs shows it as it will end and lets the script go on; so does skipping, for every
// change it passes.
TEST_F(Staging, ATapOrASkipShowsAWaitedChangeAsItWillEnd) {
    play("@char 甲.微笑 time:0\n@char 甲 position:400,0 rotation:0,0,90 time:2\n@back 夜 time:2\n");
    EXPECT_LT(actor("甲").Position().x, 100);
    // This tap ends only the wait in progress. The move jumps to its end, and the background,
    // whose line starts after it, has barely begun to fade in; the second tap completes that one.
    player->Continue();
    RunFrames(2);
    EXPECT_EQ(actor("甲").Position().x, 400);
    EXPECT_EQ(actor("甲").Rotation().z, 90);
    EXPECT_LT(actor("MainBackground").Opacity(), 0.1f);
    player->Continue();
    RunFrames(2);
    EXPECT_EQ(actor("MainBackground").Opacity(), 1);

    player->Skip = SkipMode::Everything;
    player->SetSkipActive(true);
    // Two changes of two seconds each finish within two frames while skipping, in script order:
    // the move lands first, then the actor is hidden with its opacity at 0.
    play("@char 甲 position:-400,0 time:2\n@hide 甲 time:2\n");
    EXPECT_EQ(actor("甲").Position().x, -400);
    EXPECT_FALSE(actor("甲").Visible());
    EXPECT_EQ(actor("甲").Opacity(), 0);
}

// A bad tint or easing rejects its whole line, so neither position:99 is applied. A missing
// picture only costs the line its appearance: position:50 still takes effect while the old picture
// stays.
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
    // The @back command names no actor; it acts on the one called MainBackground, and its nameless
    // value is the appearance.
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
    // The loop reaches all curves only while EaseInOutElastic is the last enumerator and the
    // values run on from 0 without gaps. An easing added behind it would go unchecked here.
    for (int value = 0; value <= static_cast<int>(EasingType::EaseInOutElastic); ++value) {
        auto curve = EasingCurve(static_cast<EasingType>(value));
        EXPECT_NEAR(curve(0), 0, 1e-5f) << value;
        EXPECT_NEAR(curve(1), 1, 1e-5f) << value;
    }
    // Smoothstep is 3t² - 2t³, so at 0.25 it gives 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(EasingCurve(EasingType::SmoothStep)(0.25f), 0.15625f, 1e-6f);
    EXPECT_GT(EasingCurve(EasingType::Spring)(0.6f), 1) << "a spring overshoots before it settles";
}

// A @blur line without an actor works on the main background. The filter's radius grows with the
// intensity and equals BlurRadius at 1; at 0 the component stays on the object but is disabled, so
// the pointer taken here remains usable to the end.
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

// Stage width over picture width and stage height over picture height give two factors. Crop takes
// the larger, Fit the smaller, and Custom goes linearly from the width factor at 0 to the height
// factor at 1. On 1920 x 1440 these are 1 and 4/3, so a ratio of 0.5 gives 7/6. None leaves the
// scale at 1.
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
    // A picture of size zero gives a scale of 1 where the plain ratio would divide by zero.
    EXPECT_EQ(BackgroundMatcher::Scale(BackgroundMatchMode::Crop, 0, {0, 0}, {1920, 1080}), 1) << "nothing shown yet";
}

TEST_F(EngineTest, AMatchedPictureStaysCentredAndCoversAStageOfAnotherShape) {
    auto& stage = engine::GameObject::Create("Stage");
    auto& stageRect = stage.AddComponent<engine::RectTransform>();
    stageRect.sizeDelta = {1920, 1440};
    auto& picture = engine::GameObject::Create("Picture", stage);
    auto& pictureRect = picture.AddComponent<engine::RectTransform>();
    // Starts anchored and pivoted at the bottom edge, to show that the matcher moves both to the
    // centre. Scaling about the bottom would let the picture grow upwards only.
    pictureRect.SetAnchors(*engine::Anchors::FromName("bottom"));
    pictureRect.pivot = {0.5f, 0};
    pictureRect.sizeDelta = {1920, 1080};
    auto& matcher = stage.AddComponent<BackgroundMatcher>();
    matcher.Add({pictureRect, {}});
    RunFrames(1);
    EXPECT_EQ(pictureRect.pivot, (glm::vec2{0.5f, 0.5f}));
    EXPECT_EQ(pictureRect.anchors, *engine::Anchors::FromName("center"));
    EXPECT_NEAR(pictureRect.localScale.x, 4 / 3.f, 1e-5f);
    // Nothing calls the matcher after this resize; running a frame is enough for it to measure the
    // stage again and return to a scale of 1.
    stageRect.sizeDelta = {1920, 1080};
    RunFrames(1);
    EXPECT_NEAR(pictureRect.localScale.y, 1, 1e-5f) << "it follows the stage as the window changes";
}

TEST(ActorMetadata, BackgroundsCoverTheStageUnlessTheirEntrySaysOtherwise) {
    auto map = ActorMetadataMap::Parse(R"({"夜景": {"matchMode": "Custom", "customMatchRatio": 0.25}, "12": {}})",
                                       "Actors.json", BackgroundDefaults());
    // An entry without a mode and a name with no entry at all both fall back to the defaults
    // handed to Parse.
    EXPECT_EQ(map.For("12").matchMode, BackgroundMatchMode::Crop);
    EXPECT_EQ(map.For("别处").matchMode, BackgroundMatchMode::Crop);
    EXPECT_EQ(map.For("夜景").matchMode, BackgroundMatchMode::Custom);
    EXPECT_FLOAT_EQ(map.For("夜景").customMatchRatio, 0.25f);
    // Each of these must fail when parsed, not later when the actor is shown: an unknown mode, a
    // ratio of 2, a colour that is none, an unknown look direction, and a key poses do not have.
    for (auto entry :
         {R"({"夜景": {"matchMode": "Stretch"}})", R"({"夜景": {"customMatchRatio": 2}})",
          R"({"夜景": {"poses": {"暗": {"tint": "nocolour"}}}})", R"({"夜景": {"poses": {"暗": {"look": "Up"}}}})",
          R"({"夜景": {"poses": {"暗": {"wings": 2}}}})"})
        EXPECT_THROW(ActorMetadataMap::Parse(entry, "Actors.json", BackgroundDefaults()), engine::AssetError) << entry;
}

TEST_F(Staging, TheStageIsSavedWithAGameSlotAndComesBackAsItStoodOnLoad) {
    // Sets up something for each kind of state to be saved: blur, placement, tint, pose, look,
    // avatar and a hidden actor. The pose line repeats position and tint because the pose would
    // otherwise fill in its own, an opaque #808080.
    play("@back 12 time:0\n"
         "@blur intensity:0.5 time:0\n"
         "@char 甲.微笑 position:-420,30 rotation:0,0,12 scale:1.2 tint:#FF808080 time:0\n"
         "@char 甲 pose:左侧 position:-420,30 tint:#FF808080 look:Right avatar:PortraitMark/portrait_moth time:0\n"
         "@char 乙.思考 visible:false time:0\n");
    auto saving = state.SaveGame("Slot1");
    ASSERT_TRUE(saving.IsDone());

    // Changes all that can be told apart on the first actor, adds a third and removes the blur, so
    // a value the load failed to restore would show up below.
    play("@char 甲.大笑 position:0,0 scale:1 tint:white look:Left avatar:\"\" time:0\n@char 丙.微笑 time:0\n"
         "@blur intensity:0 time:0\n");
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
    EXPECT_EQ(first.GetLookDirection(), LookDirection::Right);
    // Pictures face left by default, so an actor looking right is shown mirrored. Checking the
    // layer itself proves that the load redrew it and did not just set the direction.
    EXPECT_EQ(layer("甲", "Front").GetTransform().localScale.x, -1);
    EXPECT_EQ(actors->AvatarOf("甲"), "PortraitMark/portrait_moth");
    EXPECT_EQ(first.Pose(), "左侧");
    EXPECT_EQ(actor("乙").Appearance(), "思考");
    EXPECT_FALSE(actor("乙").Visible());
    EXPECT_FLOAT_EQ(actor("MainBackground").BlurIntensity(), 0.5f);
    // Only characters are counted here; the main background is an actor of another kind.
    EXPECT_EQ(actors->Actors(ActorKind::Character).size(), 2u);

    auto missing = state.LoadGame("NoSuchSlot");
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_EQ(actor("甲").Appearance(), "微笑") << "a failed load leaves the stage as it was";
}

TEST_F(Staging, APoseSetsWhatTheLineLeavesOutAndAnUnknownOneMovesNothing) {
    play("@char 甲 pose:左侧 time:0\n");
    auto& posed = actor("甲");
    EXPECT_EQ(posed.Appearance(), "微笑");
    EXPECT_EQ(posed.Position(), (glm::vec2{-420, 30}));
    EXPECT_EQ(posed.Scale(), (glm::vec2{1.2f, 1.2f}));
    EXPECT_EQ(posed.GetLookDirection(), LookDirection::Right);
    EXPECT_NEAR(posed.Tint().r, 128 / 255.f, 1e-5f);
    EXPECT_EQ(posed.Pose(), "左侧");

    // The line's own values win over the pose: the appearance, x = 100 and the scale come from the
    // line, while y = 30 is filled in from the pose. The unknown pose fails its whole line, so
    // position:0,0 is not applied.
    play("@char 甲.大笑 pose:左侧 position:100 scale:2 time:0\n@char 甲 pose:飞 position:0,0 time:0\n");
    EXPECT_EQ(posed.Appearance(), "大笑");
    EXPECT_EQ(posed.Position(), (glm::vec2{100, 30})) << "an element the line leaves out comes from the pose";
    EXPECT_EQ(posed.Scale(), (glm::vec2{2, 2}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the actor '甲' has no pose '飞'"));
}

TEST_F(Staging, EachTransitionBringsTheNewPictureInThroughItsFiltersAndTakesThemOffAtTheEnd) {
    // The filters expected half-way, on the layer coming in and on the one going. Dissolve works
    // on the new picture only, pixelate and blur on both, and a plain change uses none.
    struct Case {
        const char* line;
        std::optional<engine::FilterKind> coming, going;
    };
    for (auto [line, coming, going] :
         {Case{"@char 甲.大笑 time:1", {}, {}},
          Case{"@char 甲.大笑 transition:dissolve params:0.2 time:1", engine::FilterKind::Dissolve, {}},
          Case{"@char 甲.大笑 dissolve:UI/Kit/button_night_normal time:1", engine::FilterKind::Dissolve, {}},
          Case{"@char 甲.大笑 transition:Pixelate params:20 time:1", engine::FilterKind::Pixelate,
               engine::FilterKind::Pixelate},
          Case{"@char 甲.大笑 transition:Blur time:1", engine::FilterKind::Blur, engine::FilterKind::Blur}}) {
        actors->ResetService();
        // Thirty frames of a one-second linear change stop it half-way, where progress is about
        // 0.5 and both layers are in use.
        play(std::string("@char 甲.微笑 time:0\n") + line + " easing:Linear\n", 30);
        auto* front = filterOn("甲", "Front");
        auto* back = filterOn("甲", "Back");
        EXPECT_EQ(front ? std::optional(front->filter) : std::nullopt, coming) << line;
        EXPECT_EQ(back ? std::optional(back->filter) : std::nullopt, going) << line;
        EXPECT_TRUE(layer("甲", "Back").ActiveSelf()) << line << ": the old picture shows until the new one is whole";
        if (coming == engine::FilterKind::Dissolve) {
            EXPECT_NEAR(front->amount, 0.5f, 0.05f) << line;
            // The width comes from params when the line gives one, and is 0.06 otherwise.
            EXPECT_FLOAT_EQ(front->edgeWidth, std::string(line).find("0.2") != std::string::npos ? 0.2f : 0.06f)
                << line;
            bool patterned = std::string(line).find("dissolve:") != std::string::npos;
            EXPECT_EQ(front->pattern.name, patterned ? "UI/Kit/button_night_normal" : "") << line;
            EXPECT_TRUE(front->patternReversed) << line << ": the new picture comes in where the pattern is dark";
        } else if (coming == engine::FilterKind::Pixelate) {
            EXPECT_NEAR(front->cellSize, 10.5f, 1) << line << ": half-way from 20 to 1";
            EXPECT_NEAR(back->cellSize, 10.5f, 1) << line;
        }
        // Brings the total to 70 frames, past the 60 the change needs. By then the filters must be
        // off, or they would go on altering the finished picture, and the back layer must be
        // inactive.
        RunFrames(40);
        EXPECT_EQ(filterOn("甲", "Front"), nullptr) << line;
        EXPECT_EQ(filterOn("甲", "Back"), nullptr) << line;
        EXPECT_FALSE(layer("甲", "Back").ActiveSelf()) << line;
        EXPECT_EQ(actor("甲").Picture(), "甲/大笑") << line;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// A hidden actor takes moves at once, but a picture transition still runs its full time on it, so
// its dissolve is half done after 30 frames. An unknown transition or dissolve picture rejects the
// line and keeps the old appearance.
TEST_F(Staging, ATransitionRunsItsTimeEvenOnAHiddenActorAndAnUnknownOneFailsTheLine) {
    play("@char 甲.微笑 visible:false time:0\n@char 甲.大笑 transition:Dissolve easing:Linear time:1\n", 30);
    ASSERT_NE(filterOn("甲", "Front"), nullptr);
    EXPECT_NEAR(filterOn("甲", "Front")->amount, 0.5f, 0.05f);

    play("@char 乙.微笑 time:0\n@char 乙.大笑 transition:Wipe time:0\n@char 乙.大笑 dissolve:无此图 time:0\n");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Wipe' is no transition"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no dissolve picture '无此图'"));
    EXPECT_EQ(actor("乙").Appearance(), "微笑");
}

TEST(ActorTransition, ABackgroundNamesItsTransitionAfterTheLastDotOfItsAppearance) {
    using Split = std::pair<std::string, std::optional<std::string>>;
    // Only a known transition after the last dot is split off. In "草地,s.花.开" the last part is no
    // transition, so the dots belong to the appearance and the text stays whole. The name comes
    // back in its standard spelling: "pixelate" becomes "Pixelate".
    for (auto [text, split] : {std::pair{"12", Split{"12", {}}},
                               {"12.Dissolve", Split{"12", "Dissolve"}},
                               {"12.pixelate", Split{"12", "Pixelate"}},
                               {"草地,s.花.开", Split{"草地,s.花.开", {}}},
                               {"草地,s.花.开.Blur", Split{"草地,s.花.开", "Blur"}}})
        EXPECT_EQ(SplitAppearanceAndTransition(text), split) << text;
}

TEST_F(Staging, TheBackgroundTakesItsTransitionFromItsNamelessValueUnlessTheLineNamesOne) {
    play("@back 12 time:0\n@back 13.Pixelate time:1\n", 30);
    ASSERT_NE(filterOn("MainBackground", "Front"), nullptr);
    EXPECT_EQ(filterOn("MainBackground", "Front")->filter, engine::FilterKind::Pixelate);
    EXPECT_EQ(actor("MainBackground").Appearance(), "13");
    // Lets the first transition finish, so the filter found next can only come from the second
    // line.
    RunFrames(40);
    // Both ways of naming a transition are used here; the transition parameter wins over the
    // suffix of the appearance.
    play("@back 14.Pixelate transition:Blur time:1\n", 30);
    ASSERT_NE(filterOn("MainBackground", "Front"), nullptr);
    EXPECT_EQ(filterOn("MainBackground", "Front")->filter, engine::FilterKind::Blur);
}

TEST_F(Staging, APictureCharacterLooksAwayFromTheWayItWasDrawnByTurningOver) {
    // Pictures are drawn facing left unless their configuration says otherwise.
    for (auto [look, facing] : {std::pair{"Right", -1.f}, {"Left", 1.f}, {"Center", 1.f}}) {
        play(std::string("@char 甲.微笑 look:") + look + " time:0\n");
        EXPECT_EQ(layer("甲", "Front").GetTransform().localScale.x, facing) << look;
        EXPECT_EQ(layer("甲", "Back").GetTransform().localScale.x, facing) << look;
    }
    // The loop ended on Center, so the layer starts at 1 and goes to -1, passing through 0
    // half-way. GetLookDirection gives the new direction from the start of the turn, not from its
    // end.
    play("@char 甲 look:Right easing:Linear time:1\n", 30);
    EXPECT_NEAR(layer("甲", "Front").GetTransform().localScale.x, 0, 0.1f) << "it turns over along the way";
    EXPECT_EQ(actor("甲").GetLookDirection(), LookDirection::Right);
}

TEST_F(Staging, AnAvatarIsKeptForTheCharacterUntilTakenAwayAndAMissingPictureLeavesTheOldOne) {
    play("@char 甲.微笑 avatar:PortraitMark/portrait_moth time:0\n");
    EXPECT_EQ(actors->AvatarOf("甲"), "PortraitMark/portrait_moth");
    EXPECT_EQ(actors->AvatarOf("乙"), std::nullopt);
    // A missing avatar picture logs an error but does not reject the line: the position still
    // changes and the old avatar is kept. Only an explicit empty value takes it away.
    play("@char 甲 avatar:无此头像 position:50 time:0\n");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no avatar picture '无此头像' for the actor '甲'"));
    EXPECT_EQ(actors->AvatarOf("甲"), "PortraitMark/portrait_moth");
    EXPECT_EQ(actor("甲").Position().x, 50);
    play("@char 甲 avatar:\"\" time:0\n");
    EXPECT_EQ(actors->AvatarOf("甲"), std::nullopt);
}

TEST_F(Staging, ALazyChangeLeavesARunningOneOnItsWayWhereAnEagerOneStartsItAgain) {
    for (auto [lazy, arrived] : {std::pair{"true", true}, {"false", false}}) {
        actors->ResetService();
        // The second change asks for the same place half a second into the first. Left alone, the
        // move ends after about 60 frames and has arrived at frame 66; started afresh, it needs
        // until about frame 90 and is still on its way.
        play(std::string("@char 甲.微笑 time:0\n"
                         "@char 甲 position:100 time:1 wait:false\n"
                         "@wait 0.5\n"
                         "@char 甲 position:100 time:1 wait:false lazy:") +
                 lazy + "\n",
             66);
        EXPECT_EQ(actor("甲").Position().x == 100, arrived) << "lazy:" << lazy;
    }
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
    // Runs longer than the one-second move would have needed. If that move had survived the
    // rollback, it would by now have pulled the actor to 0,200 and scale 2.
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

TEST_F(Staging, GoingBackToALineSaidDuringAMoveLandsTheActorWhereTheMoveWasGoing) {
    play("@char 甲.微笑 position:-300,0 time:0\n"
         "@char 甲 position:300,0 scale:2 tint:#808080 time:1 wait:false\n"
         "第一句。\n"
         "@char 甲 position:0,200 scale:1 tint:#FFFFFF time:0\n"
         "第二句。\n");
    ASSERT_NE(actor("甲").Position(), (glm::vec2{300, 0})) << "the move is still on its way at the first line";
    player->Continue();
    RunFrames(5);
    ASSERT_EQ(player->DefaultPrinter().printed.back().text, "第二句。");

    // The snapshot of the first spoken line was taken while the move was still running. It must
    // hold where the move was heading, since values caught in mid-flight would leave the actor
    // stranded between -300 and 300.
    auto going = state.Rollback([](const RollbackSnapshot& step) { return step.spot.lineIndex == 2; });
    RunFrames(70);
    ASSERT_TRUE(going.IsDone());
    auto& moved = actor("甲");
    // These are the end values of the interrupted line, not those of the later one that sent the
    // actor to 0,200 at scale 1 in white.
    EXPECT_EQ(moved.Position(), (glm::vec2{300, 0}));
    EXPECT_EQ(moved.Scale(), (glm::vec2{2, 2}));
    EXPECT_NEAR(moved.Tint().r, 128 / 255.f, 0.01f);
}
