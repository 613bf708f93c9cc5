#include "ui/GenericUIBackground.h"

#include "novel/actors/ActorManager.h"

#include "engine/EngineTest.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UIFilter.h"

namespace {

/// A paper window that dissolves in and out, and a plain wall with no transition, made in code as templates of
/// "Templates/Backgrounds/".
engine::GameObject* backgrounds(const std::string& name, engine::GameObject& parent) {
    const bool window = name == "Templates/Backgrounds/纸窗";
    if (!window && name != "Templates/Backgrounds/白墙")
        return nullptr;
    auto& root = engine::GameObject::Create("Template", parent);
    root.AddComponent<engine::RectTransform>();
    auto& picture = engine::GameObject::Create("Picture", root);
    picture.AddComponent<engine::RectTransform>();
    auto& behavior = root.AddComponent<GenericUIBackgroundBehavior>();
    behavior.backgroundImage = picture.AddComponent<engine::Image>();
    if (window) {
        picture.SetActive(false);
        picture.AddComponent<engine::UIFilter>().filter = engine::FilterKind::Dissolve;
        auto& dissolve = picture.AddComponent<ImageFilterDissloveTransition>();
        dissolve.fadein = dissolve.fadeout = true;
        behavior.imageTransition = dissolve;
    }
    return &root;
}

/// A template behaviour that fades its picture's tint and alpha itself.
struct FadingBackgroundBehavior : GenericUIBackgroundBehavior {
    void FadeTint(engine::Color to) {
        engine::Graphic& image = *backgroundImage;
        tintTweener = engine::Tweens::To(image, &engine::Graphic::color, to, engine::Seconds(2));
    }
    void FadeAlpha(float to) {
        auto& image = *backgroundImage;
        visibilityTweener =
            engine::Tweens::To<float>([&image] { return image.color.a; },
                                      [&image](float alpha) { image.color.a = alpha; }, to, engine::Seconds(2));
    }
};

/// A line that shows `appearance` over `seconds`.
novel::ActorChange shown(const char* appearance, float seconds) {
    novel::ActorChange change;
    change.appearance = appearance;
    change.duration = seconds;
    return change;
}

struct GenericBackground : EngineTest {
    novel::ActorManager actors{[] {
                                   novel::ActorConfiguration configuration;
                                   configuration.backgrounds = novel::ActorMetadataMap::Parse(
                                       R"({"纸窗": {"implementation": "GenericUIBackground",
                                                   "templateFolder": "Templates/Backgrounds/"},
                                           "白墙": {"implementation": "GenericUIBackground",
                                                   "templateFolder": "Templates/Backgrounds/"}})",
                                       "Config/Actors.json", novel::BackgroundDefaults());
                                   return configuration;
                               }(),
                               [](const std::string&, const std::string& appearance) -> std::optional<std::string> {
                                   if (appearance == "无")
                                       return std::nullopt;
                                   return "Stage/BG/" + appearance;
                               },
                               &backgrounds};

    GenericBackground() { AddGenericUIBackground(actors); }
    GenericUIBackground& background(const char* id) {
        return dynamic_cast<GenericUIBackground&>(actors.GetOrAddActor(id, novel::ActorKind::Background));
    }
    engine::GameObject& picture(const char* id) { return background(id).Behavior().backgroundImage->GetGameObject(); }
    float dissolved(const char* id) { return picture(id).GetComponent<engine::UIFilter>()->amount; }
};

// A picture changes in one step whatever the line's time and transition; one it does not have leaves the old
// appearance in place, so asking for it again still fails.
TEST_F(GenericBackground, APictureChangesAtOnceAndAMissingOneKeepsTheOld) {
    auto& window = background("纸窗");
    auto first = window.ChangeAppearance("7", {1, {}}, {}, {"Dissolve", {}, {}});
    EXPECT_TRUE(first.IsDone());
    EXPECT_EQ(window.Behavior().GetSprite(), "Stage/BG/7");
    EXPECT_TRUE(window.ChangeAppearance("7", {1, {}}).IsDone());
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool found = true;
        auto asking = [](GenericUIBackground& actor, bool& out) -> engine::Task<> {
            out = co_await actor.ChangeAppearance("无", {});
        }(window, found);
        EXPECT_TRUE(asking.IsDone());
        EXPECT_FALSE(found);
        EXPECT_EQ(window.Appearance(), "7");
        EXPECT_EQ(window.Behavior().GetSprite(), "Stage/BG/7");
    }
}

// Showing plays the template's dissolve over the line's time; a wall without a transition only changes its flag.
TEST_F(GenericBackground, ShowingAndHidingPlayTheTemplatesTransition) {
    auto showing = actors.ChangeBackground("纸窗", shown("7", 1), {});
    RunFrames(30);
    EXPECT_TRUE(picture("纸窗").ActiveSelf());
    EXPECT_GT(dissolved("纸窗"), 0.2f);
    EXPECT_LT(dissolved("纸窗"), 0.8f);
    RunFrames(40);
    EXPECT_TRUE(showing.IsDone());
    EXPECT_FLOAT_EQ(dissolved("纸窗"), 0);
    auto hiding = actors.HideActor("纸窗", 0.5f, {});
    RunFrames(40);
    EXPECT_TRUE(hiding.IsDone());
    EXPECT_FALSE(picture("纸窗").ActiveSelf());

    auto wall = actors.ChangeBackground("白墙", shown("9", 1), {});
    RunFrames(2);
    EXPECT_TRUE(wall.IsDone());
    EXPECT_TRUE(background("白墙").Visible());
    EXPECT_EQ(background("白墙").Opacity(), 1);
    actors.HideActor("白墙", 1, {}).Forget();
    EXPECT_FALSE(background("白墙").Visible());
    EXPECT_TRUE(picture("白墙").ActiveSelf());
}

// A change of visibility or tint ends the behaviour's own fade of it at once rather than racing it.
TEST_F(GenericBackground, AVisibilityOrTintChangeEndsTheRunningFadeFirst) {
    auto& root = engine::GameObject::Create("Template");
    auto& behavior = root.AddComponent<FadingBackgroundBehavior>();
    behavior.backgroundImage = engine::GameObject::Create("Picture", root).AddComponent<engine::Image>();
    auto& image = *behavior.backgroundImage;
    behavior.FadeAlpha(0);
    RunFrames(10);
    ASSERT_GT(image.color.a, 0.1f);
    auto changing = behavior.ChangeVisibility(true, {}, {});
    EXPECT_TRUE(changing.IsDone());
    EXPECT_FLOAT_EQ(image.color.a, 0) << "the fade ended at its end";

    behavior.FadeTint(engine::Color{0, 0, 1, 1});
    RunFrames(10);
    behavior.SetTintColor(engine::Color{1, 0, 0, 1});
    RunFrames(10);
    EXPECT_EQ(behavior.GetTintColor(), (engine::Color{1, 0, 0, 1}));
}

// A tap that hurries the script ends the wait for the dissolve, which goes on to its end instead of stopping half way.
TEST_F(GenericBackground, AHurriedShowStopsWaitingAndTheDissolveStillEnds) {
    engine::CancellationTokenSource hurry;
    auto showing = actors.ChangeBackground("纸窗", shown("7", 1), hurry.Token());
    RunFrames(10);
    hurry.Cancel();
    RunFrames(2);
    EXPECT_TRUE(showing.IsDone());
    EXPECT_GT(dissolved("纸窗"), 0.f);
    RunFrames(60);
    EXPECT_FLOAT_EQ(dissolved("纸窗"), 0);
}

} // namespace
