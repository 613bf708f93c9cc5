/*
 * Draws UI effects offscreen with the real shaders and judges them by pixels of the screenshot or
 * by the label's mesh. Most picture tests build a stage from markup, run the clock to a chosen
 * moment, take a shot and compare regions of it, so the sampled coordinates depend on the 1280 ×
 * 720 design fit set by the fixture. The renderer given to UIShaders and the design fit are shared
 * state, set in the constructor and put back in TearDown.
 */
#include "UITest.h"

#include "engine/GlContext.h"

#include "ui/DynamicTextNumber.h"
#include "ui/ImageTransitionBase.h"
#include "ui/LayeredUIBehaviour.h"
#include "ui/TextVertexEffect.h"
#include "ui/UIBlurredBackdropEffect.h"
#include "ui/UIEffectBase.h"
#include "ui/UIEffectModifierBase.h"
#include "ui/UIShaders.h"

#include "engine/host/DesignFit.h"
#include "engine/render/Bitmap.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

/// Two night panels side by side on the day ground: the left one plain, the right one with the effect under test,
/// drawn offscreen at 1280 × 720.
class EffectsTest : public UITest {
protected:
    EffectsTest() {
        // This has to come before a stage is built: an effect created while no renderer is set
        // finds no shader and leaves its graphic without a material.
        UIShaders::Use(&renderer);
        engine::ApplyDesignFit(engine::DesignFit::For({1280, 720}));
    }
    void TearDown() override {
        UITest::TearDown();
        UIShaders::Use(nullptr);
        engine::ApplyDesignFit(engine::DesignFit::For({1920, 1080}));
    }

    engine::GameObject& Stage(std::string_view effect) {
        return Build(fmt::format(R"(<Node name="Stage" transform="RectTransform">
  <Canvas/>
  <Image color="DayGround"/>
  <Node name="Plain" anchor="center" position="-420,0" size="700,700">
    <Image sprite="UI/Kit/panel_night" type="sliced" border="48,48,48,48"/>
  </Node>
  <Node name="Effect" anchor="center" position="420,0" size="700,700">
    <Image sprite="UI/Kit/panel_night" type="sliced" border="48,48,48,48"/>
    {}
  </Node>
</Node>)",
                                 effect));
    }

    /// The screenshot, kept as a PNG under `name` in the folder of `VRELLIN_SHOTS` (or the temporary folder).
    engine::Bitmap Shot(const std::string& name) {
        engine::CanvasDrawer drawer;
        auto shot = drawer.Screenshot(renderer);
        const char* folder = std::getenv("VRELLIN_SHOTS");
        const auto path = std::filesystem::path(folder ? folder : std::filesystem::temp_directory_path().string()) /
                          ("vrellin-" + name + ".png");
        engine::SaveImageFile(shot, path.string());
        return shot;
    }

    /// Mean brightness of a column of the right-hand panel minus the same column of the plain one.
    static float Lift(const engine::Bitmap& shot, int column) {
        float lift = 0;
        for (int y = 200; y < 520; ++y) {
            // Layout units shrink by 1280 / 1920, so the 700 wide panels are about 467 pixels wide
            // and their centres lie 280 pixels either side of 640. Subtracting the half width of
            // 233 makes column 0 the left edge of both panels, at x = 687 and x = 127.
            const auto* effect = shot.At(640 + 280 - 233 + column, y);
            const auto* plain = shot.At(640 - 280 - 233 + column, y);
            lift += (effect[0] + effect[1] + effect[2]) - (plain[0] + plain[1] + plain[2]);
        }
        // Divides by the 320 rows and then the three colour channels, so the result is in steps of
        // 0 to 255.
        return lift / 320 / 3;
    }

    engine::Renderer& renderer = engine::testing::GlContext::Get().renderer;
};

TEST_F(EffectsTest, AShineBandSweepsAcrossThePanelAndBackAgain) {
    auto& stage =
        Stage(R"(<UIShineEffect speed="1" delay="0.5" shineWidth="0.1" shineGlow="1.5" shineColor="DayLight"/>)");
    auto& shine = *stage.Find("Effect")->GetComponent<UIShineEffect>();
    ASSERT_NE(shine.EffectMaterial(), nullptr);
    shine.Play();
    RunSeconds(0.3);
    auto early = Shot("shine-early");
    RunSeconds(0.4);
    auto late = Shot("shine-late");
    // The band lights a strip of the panel, and the strip moves on with time.
    const auto brightest = [](const engine::Bitmap& shot) {
        int best = 0;
        for (int column = 0; column < 460; column += 4)
            if (Lift(shot, column) > Lift(shot, best))
                best = column;
        return best;
    };
    const int first = brightest(early), second = brightest(late);
    EXPECT_GT(Lift(early, first), 20);
    EXPECT_GT(second, first + 60) << "the band moves across";
    // The sample is taken at the end of the panel away from the band: column 10 when the band is
    // in the right half, column 450 otherwise.
    EXPECT_LT(std::abs(Lift(late, second > 230 ? 10 : 450)), 3) << "far from the band the panel is as it was";
    // This brings the time to 1.2 seconds after Play. The sweep took one second and the rest of
    // 0.5 runs until 1.5, so the band stands at its end; the next 0.6 seconds lead to 1.8, when it
    // is on its way back.
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(shine.CurrentLocation(), 1);
    RunSeconds(0.6);
    EXPECT_LT(shine.CurrentLocation(), 1) << "after its rest the band goes back";
}

TEST_F(EffectsTest, ADissolveEatsThePanelAwayAsItRuns) {
    auto& stage = Stage(R"(<UIDissloveEffectModifier edge="0.08"/><ImageDissloveTransition fadeout="true"/>)");
    auto& effect = *stage.Find("Effect");
    auto& transition = *effect.GetComponent<ImageDissloveTransition>();
    // A linear ease over one second makes the progress equal to the time passed, so half a second
    // should read 0.5.
    transition.OnLayerActivationChanged(false, {.duration = 1, .ease = engine::Ease::Linear}, {}).Forget();
    RunSeconds(0.5);
    EXPECT_NEAR(effect.GetComponent<UIDissloveEffectModifier>()->Progress(), 0.5f, 0.05f);
    auto half = Shot("dissolve-mid");
    int gone = 0, glowing = 0;
    for (int y = 150; y < 570; y += 2)
        for (int x = 700; x < 1160; x += 2) {
            const auto* p = half.At(x, y);
            // Counts pixels that have exactly the colour of the ground behind the panel, so a half
            // blended pixel does not count as gone.
            gone += p[0] == 0x5A && p[1] == 0x3B && p[2] == 0x35;
            // Strong red and green with little blue picks out the warm edge and leaves out the
            // dark panel.
            glowing += p[0] > 200 && p[1] > 140 && p[2] < 120;
        }
    // Both loops step by 2, so 420 rows and 460 columns give 210 * 230 = 48300 samples, and the
    // panel must have lost between 9660 and 38640 of them.
    const int samples = 210 * 230;
    EXPECT_GT(gone, samples / 5) << "part of the panel is gone";
    EXPECT_LT(gone, samples * 4 / 5) << "part of it remains";
    EXPECT_GT(glowing, 100) << "the edge of what remains glows";
    // At 1.2 seconds the one second transition is over, and its end has to switch the object off
    // as well as make it invisible.
    RunSeconds(0.7);
    EXPECT_FALSE(effect.ActiveSelf());
}

TEST_F(EffectsTest, ARawPictureDarkensTowardsItsEdges) {
    auto& stage = Build(R"(<Node name="Stage" transform="RectTransform">
  <Canvas/>
  <Node name="Photo" anchor="stretch" size="0,0"><RawImage texture="Stage/BG/1"/><UIRawImageEdgeFadeEffect/></Node>
</Node>)");
    ASSERT_NE(stage.Find("Photo")->GetComponent<UIRawImageEdgeFadeEffect>()->EffectMaterial(), nullptr);
    auto shot = Shot("edge-fade");
    // Sums the three channels, so the limits below are on a scale of 0 to 765.
    const auto light = [&shot](int x, int y) { return shot.At(x, y)[0] + shot.At(x, y)[1] + shot.At(x, y)[2]; };
    EXPECT_GT(light(640, 360), 150) << "the middle keeps its light";
    EXPECT_LT(light(2, 360), 15) << "the left edge is black";
    EXPECT_LT(light(640, 2), 15) << "the top edge is black";
    EXPECT_LT(light(60, 360), light(200, 360)) << "the dark deepens towards the edge";
}

TEST_F(EffectsTest, AStoryPictureSitsOverABlurredDarkenedCopyOfItself) {
    auto& stage = Build(R"(<Node name="Stage" transform="RectTransform">
  <Canvas/>
  <Node name="Backdrop" anchor="stretch" size="0,0"><RawImage/></Node>
  <Node name="Picture" anchor="center" size="900,900">
    <Image sprite="Stage/BG/1"/><UIBlurredBackdropEffect backdropTarget="Backdrop"/>
  </Node>
</Node>)");
    auto& effect = *stage.Find("Picture")->GetComponent<UIBlurredBackdropEffect>();
    effect.SetRuntimeActive(true);
    RunFrames(1);
    ASSERT_NE(effect.BlurredTexture(), nullptr);
    EXPECT_EQ(effect.BlurredTexture()->Size(), glm::ivec2(672, 378));
    auto shot = Shot("blur-backdrop");
    // Beside the picture the backdrop is smooth: neighbouring pixels barely differ.
    int steps = 0;
    // The 900 unit picture covers 600 pixels, from x = 340 to 940, so columns 0 to 300 hold the
    // backdrop alone. A step is a change of more than 6 in green between neighbours, and fewer
    // than one pair in a hundred may have one.
    for (int y = 100; y < 620; ++y)
        for (int x = 0; x < 300; ++x)
            steps += std::abs(shot.At(x, y)[1] - shot.At(x + 1, y)[1]) > 6;
    EXPECT_LT(steps, 300 * 520 / 100) << "the backdrop is blurred";
    int lit = 0;
    for (int x = 0; x < 300; ++x)
        lit += shot.At(x, 360)[0] > 0;
    EXPECT_GT(lit, 250) << "the backdrop shows the picture";
    // Switching the effect off must both let go of the blurred copy and hide the backdrop that
    // showed it.
    effect.SetRuntimeActive(false);
    EXPECT_EQ(effect.BlurredTexture(), nullptr);
    EXPECT_FALSE(stage.Find("Backdrop")->ActiveSelf());
}

TEST(BlurredBackdropSizes, TheCopyIsSmallButNotTooSmallAndTheCropCoversTheBackdrop) {
    UIBlurredBackdropEffect effect;
    // The sizes fit a scale of 0.35 with limits: 1920 gives 672; 4096 would give 1433 and is held
    // at 1024; 200 would give 70 and is raised to 128, each keeping the proportions. For 300 × 20
    // a width of 128 would leave a height of about 8, which is raised to 16.
    for (auto [picture, copy] : {std::pair{glm::ivec2(1920, 1080), glm::ivec2(672, 378)},
                                 {{4096, 2048}, {1024, 512}},
                                 {{200, 100}, {128, 64}},
                                 {{300, 20}, {128, 16}}})
        EXPECT_EQ(effect.CopySize(picture), copy) << picture.x << " × " << picture.y;
    // The crop is x, y, width and height as fractions of the picture. With proportions of 0.5 and
    // 2 the full width stays and 0.5 / 2 = 0.25 of the height, centred by an offset of (1 - 0.25)
    // / 2 = 0.375.
    EXPECT_EQ(UIBlurredBackdropEffect::CoverCrop(0.5f, 2), glm::vec4(0, 0.375f, 1, 0.25f));
    EXPECT_EQ(UIBlurredBackdropEffect::CoverCrop(2, 0.5f), glm::vec4(0.375f, 0, 0.25f, 1));
    EXPECT_EQ(UIBlurredBackdropEffect::CoverCrop(1, 1), glm::vec4(0, 0, 1, 1));
}

TEST_F(EffectsTest, LinkedWordsWaveGlowAndShiverWhileTheRestStaysStill) {
    auto& stage = Build(R"(<Node name="Stage" transform="RectTransform">
  <Canvas/>
  <Image color="NightGround"/>
  <Node name="Line" anchor="center" size="1600,400">
    <Label text="静静的&lt;link=wave&gt;波浪在起伏&lt;/link&gt;，&lt;link=neon&gt;霓虹在闪烁&lt;/link&gt;，&lt;link=jitter&gt;有人在发抖&lt;/link&gt;"
           style="Title" align="center" verticalAlign="middle"/>
    <TextVertexEffect WaveHeight="30" FromColor="Cyan" ToColor="Pink"/>
  </Node>
</Node>)");
    auto& label = *stage.Find("Line")->GetComponent<engine::Label>();
    RunSeconds(0.4);
    Shot("text-effects");
    const auto& characters = label.Mesh().characters;
    // Link tags make no characters. The wave word is 3 to 7, the neon word 9 to 13 and the jitter
    // word 15 to 19, with commas at 8 and 14; the indices below rely on this.
    ASSERT_EQ(characters.size(), 20u);
    const auto bottom = [&](std::size_t i) { return characters[i].vertices[0].position.y; };
    EXPECT_FLOAT_EQ(bottom(0), bottom(1)) << "plain text stays on its line";
    EXPECT_GT(std::abs(bottom(3) - bottom(5)), 5) << "the wave moves its characters apart";
    EXPECT_NE(characters[9].vertices[0].color, characters[13].vertices[0].color) << "the neon runs along its word";

    const auto corner = [&](std::size_t i) { return characters[i].vertices[2].position; };
    std::vector<glm::vec2> still;
    // The corners are noted before the shiver starts, so the later distances measure the shaking
    // alone.
    for (std::size_t i = 15; i < 20; ++i)
        still.push_back(corner(i));
    EXPECT_FLOAT_EQ(bottom(15), bottom(0)) << "the shiver waits to be started";
    stage.Find("Line")->GetComponent<TextVertexEffect>()->AnimateJitter();
    RunSeconds(0.2);
    float moved = 0;
    for (std::size_t i = 15; i < 20; ++i)
        moved = std::max(moved, glm::distance(corner(i), still[i - 15]));
    EXPECT_GT(moved, 0.5f) << "the shivering word is shaken and tilted";
    EXPECT_LT(moved, 10) << "by a unit and up to five degrees";
}

TEST_F(EffectsTest, TheNeonStartsAtItsFirstColourAndReachesTheSecondSixCharactersOn) {
    auto& line =
        engine::Loader::InstantiateText(R"(<Node name="Line" transform="RectTransform" anchor="center" size="1600,400">
  <Label text="&lt;link=neon&gt;一二 三四五六七&lt;/link&gt;" style="Title"/><TextVertexEffect/>
</Node>)",
                                        "neon.xml");
    line.GetComponent<TextVertexEffect>()->ToColor = {0.5f, 0.3f, 0.5f, 1};
    // One frame is enough and more would spoil the check: the clock moves on after a link is
    // coloured, so in the first frame the first character still has phase 0.
    RunFrames(1);
    const auto& characters = line.GetComponent<engine::Label>()->Mesh().characters;
    ASSERT_EQ(characters.size(), 8u);
    using C = engine::Color32;
    // The space between 二 and 三 takes no part and counts no step.
    for (auto [index, colour] :
         {std::pair{0, C{255, 255, 255, 255}}, {4, C{191, 165, 191, 255}}, {7, C{128, 76, 128, 255}}})
        EXPECT_EQ(characters[index].vertices[0].color, colour) << "character " << index;
}

// The wave's clock moves on by a frame's time after each waving link, the neon's likewise: the second link runs a
// frame's time ahead of the first, and with two links both run at twice the speed.
TEST_F(EffectsTest, TheWaveAndTheNeonMoveOnAfterEveryLinkTheyAnimate) {
    auto& line =
        engine::Loader::InstantiateText(R"(<Node name="Line" transform="RectTransform" anchor="center" size="1600,400">
  <Label text="&lt;link=wave&gt;一&lt;/link&gt;一&lt;link=wave&gt;一&lt;/link&gt;&lt;link=neon&gt;一&lt;/link&gt;&lt;link=neon&gt;一&lt;/link&gt;"
         style="Title"/>
  <TextVertexEffect ToColor="#000000"/>
</Node>)",
                                        "links.xml");
    const auto& characters = line.GetComponent<engine::Label>()->Mesh().characters;
    const auto frame = std::chrono::milliseconds(100);
    // While the phase is below 1 the wave rises, so its height tells the phase back.
    const auto wavePhase = [&](std::size_t i) {
        // Character 1 is in no link, so it serves as the line's resting height.
        const float height = characters[i].vertices[0].position.y - characters[1].vertices[0].position.y;
        // The wave runs from -25 to 25, which this maps back to 0 to 1; a height of 0 gives 0.5.
        const float s = (height / 25 + 1) / 2;
        // Inverts the smooth step s = 3p² - 2p³. For s = 0.5 the arcsine is 0 and the phase 0.5;
        // for s = 0 it is a quarter turn, a third of which has the sine 0.5, so the phase is 0.
        return 0.5f - std::sin(std::asin(1 - 2 * s) / 3);
    };
    // From white to black, the neon's red tells its phase.
    const auto neonPhase = [&](std::size_t i) { return 1 - characters[i].vertices[0].color.r / 255.0f; };
    // Two links add 0.1 each per frame, so a phase gains 0.2 a frame and stays below 1 for the
    // four frames run here, where both inverses hold.
    RunFrames(3, frame);
    ASSERT_EQ(characters.size(), 5u);
    const float wave = wavePhase(0), neon = neonPhase(3);
    EXPECT_NEAR(wavePhase(2) - wave, 0.1f, 0.01f);
    EXPECT_NEAR(neonPhase(4) - neon, 0.1f, 0.01f);
    RunFrames(1, frame);
    EXPECT_NEAR(wavePhase(0) - wave, 0.2f, 0.01f);
    EXPECT_NEAR(neonPhase(3) - neon, 0.2f, 0.01f);
}

TEST_F(EffectsTest, TheKitPanelHoldsEveryPieceAndIsWorkedByTapsAndKeys) {
    auto* fixture = &Load("UIFixture");
    auto& panel = fixture->GetGameObject();
    fixture->Show();
    panel.Find("Story")->GetComponent<UIBlurredBackdropEffect>()->SetRuntimeActive(true);
    panel.Find("Pages/Effects/Shine")->GetComponent<UIShineEffect>()->Play();
    // This count takes about 0.5 + 0.5 * 0.42 = 0.71 seconds. It is still running at the shot, and
    // must have reached 42 by the last check although its page is hidden in between.
    panel.Find("Pages/Effects/Stamina")->GetComponent<DynamicTextNumber>()->UpdateValue(42, 0.5f, 1).Forget();
    RunSeconds(0.4);
    Shot("fixture");
    Click(*panel.Find("Tabs/Layers"));
    EXPECT_TRUE(panel.Find("Pages/Layers")->ActiveSelf());
    EXPECT_FALSE(panel.Find("Pages/Effects")->ActiveSelf());
    auto& face = *panel.Find("Pages/Layers/Face")->GetComponent<LayeredUIBehaviour>();
    face.ApplyComposition("Sad", {.duration = 0.2f});
    RunSeconds(0.5);
    // Composition gives back the expression that the name Sad stands for, not the name itself.
    EXPECT_EQ(face.Composition(), "Mood-Smile,Mood+Frown,+Tears");
    // Selecting the tab first directs the Enter key to it, which must then act like a tap.
    engine::EventSystem::Instance().SetSelected(panel.Find("Tabs/Effects"));
    Key(engine::Key::Enter);
    EXPECT_TRUE(panel.Find("Pages/Effects")->ActiveSelf());
    EXPECT_EQ(panel.Find("Pages/Effects/Stamina")->GetComponent<engine::Label>()->text, "42");
}

TEST_F(EffectsTest, AnEffectWithoutItsShaderLeavesTheGraphicAsItWas) {
    // The renderer is taken away before the stage is built, and the log capture also starts first,
    // because the error is logged while the effect is being created.
    UIShaders::Use(nullptr);
    engine::LogCapture log;
    auto& stage = Stage(R"(<UIShineEffect/>)");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UIEffectBase] 无法找到Shader: Hidden/QKFX/UIShine on Effect"));
    EXPECT_EQ(stage.Find("Effect")->GetComponent<engine::Graphic>()->material, nullptr);
}

} // namespace
