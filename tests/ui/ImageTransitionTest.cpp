/*
 * Plays show and hide requests against three pictures built from one XML tree, then checks alpha,
 * effect progress and the active flag part way through and after the end. Requests go through the
 * common transition base, so one helper drives the plain fade, the dissolve and the filter
 * dissolve. A check made right after a request, before any frames run, sees what the request did
 * at once.
 */
#include "UITest.h"

#include "ui/ImageTransitionBase.h"
#include "ui/UtilsExtensions.h"

#include "engine/widgets/Image.h"

namespace {

/// A picture that fades by itself, and one that dissolves.
class ImageTransitionTest : public UITest {
protected:
    // Members initialise in declaration order, so root has to stand before the two references that
    // search it.
    engine::GameObject& root = Build(R"(<Node name="Layers" transform="RectTransform">
  <Node name="Fading"><Image/><ImageUIDefaultTransition/></Node>
  <Node name="Dissolving"><Image/><UIDissloveEffectModifier/><ImageDissloveTransition fadeout="true"/></Node>
  <Node name="Filtered" active="false"><Image/><UIFilter/><ImageFilterDissloveTransition fadein="true" fadeout="true"/></Node>
</Node>)");
    engine::GameObject& fading = *root.Find("Fading");
    engine::GameObject& dissolving = *root.Find("Dissolving");

    // The task is forgotten, so tests watch the picture instead of awaiting the end. Linear easing
    // makes the numbers easy to predict: half the seconds is half the way.
    static void Ask(engine::GameObject& layer, bool show, float seconds = 1) {
        layer.GetComponent<ImageTransitionBase>()
            ->OnLayerActivationChanged(show, {.duration = seconds, .ease = engine::Ease::Linear}, {})
            .Forget();
    }
    static float Alpha(engine::GameObject& layer) {
        return UtilsExtensions::GetAlpha(layer.GetComponent<engine::Graphic>());
    }
};

TEST_F(ImageTransitionTest, AHideInterruptsAShowAndTheRepeatOfARequestIsIgnored) {
    Ask(fading, true);
    RunSeconds(0.5);
    // A zero duration would bring alpha to 1 if it were obeyed, so an alpha still below 0.9 proves
    // the repeat was dropped.
    Ask(fading, true, 0);
    EXPECT_LT(Alpha(fading), 0.9f) << "a repeated show restarts nothing";
    Ask(fading, false);
    EXPECT_FLOAT_EQ(Alpha(fading), 1) << "the fade-in ends at once";
    RunSeconds(0.5);
    EXPECT_NEAR(Alpha(fading), 0.5f, 0.05f);
    EXPECT_TRUE(fading.ActiveSelf());
    RunSeconds(0.6);
    EXPECT_FALSE(fading.ActiveSelf());
}

TEST_F(ImageTransitionTest, AShowByAnyRouteLeavesThePictureWholeAndKeepsItShown) {
    auto& transition = *fading.GetComponent<ImageTransitionBase>();
    Ask(fading, false);
    RunSeconds(0.5);
    transition.noFadeIn = true;
    Ask(fading, true);
    // The interrupted fade-out had 0.5 s left, so a full second would expose a late hide from it.
    RunSeconds(1);
    EXPECT_TRUE(fading.ActiveSelf()) << "the interrupted fade-out must not hide it";
    EXPECT_FLOAT_EQ(Alpha(fading), 1);

    auto& dissolve = *dissolving.GetComponent<UIDissloveEffectModifier>();
    Ask(dissolving, false);
    RunSeconds(1.1);
    EXPECT_FLOAT_EQ(dissolve.Progress(), 1);
    EXPECT_FALSE(dissolving.ActiveSelf());
    // Only fadeout is set on this layer, so the show runs on alpha. The progress of 1 left by the
    // hide must return to 0, or the picture would be active yet dissolved.
    Ask(dissolving, true, 0.5f);
    RunSeconds(0.6);
    EXPECT_TRUE(dissolving.ActiveSelf());
    EXPECT_FLOAT_EQ(dissolve.Progress(), 0) << "an alpha fade-in leaves no dissolve behind";
    EXPECT_FLOAT_EQ(Alpha(dissolving), 1);
}

TEST_F(ImageTransitionTest, NoFadeOutHidesAtOnceAndLeavesTheAlpha) {
    UtilsExtensions::SetAlpha(fading.GetComponent<engine::Graphic>(), 0.4f);
    fading.GetComponent<ImageTransitionBase>()->noFadeOut = true;
    Ask(fading, false);
    EXPECT_FALSE(fading.ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(fading), 0.4f);
    // Both helpers accept a null graphic: setting does nothing and reading gives 0.
    UtilsExtensions::SetAlpha(nullptr, 1);
    EXPECT_EQ(UtilsExtensions::GetAlpha(nullptr), 0);
}

TEST_F(ImageTransitionTest, AFilterDissolveTakesThePictureAndWhatLiesOnIt) {
    auto& filtered = *root.Find("Filtered");
    auto& filter = *filtered.GetComponent<engine::UIFilter>();
    Ask(filtered, true);
    EXPECT_TRUE(filtered.ActiveSelf());
    RunSeconds(0.5);
    EXPECT_NEAR(filter.amount, 0.5f, 0.05f) << "coming in";
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(filter.amount, 0);
    Ask(filtered, false);
    RunSeconds(0.5);
    EXPECT_NEAR(filter.amount, 0.5f, 0.05f) << "going";
    EXPECT_TRUE(filtered.ActiveSelf());
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(filter.amount, 1);
    EXPECT_FALSE(filtered.ActiveSelf());
}

} // namespace
