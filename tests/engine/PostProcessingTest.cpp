/*
 * Draws a known frame, applies a profile of effects to it and reads the resulting pixels back.
 * SetUp paints the frame before each test; a test then switches effects on in the profile and
 * calls apply. The profile keeps its settings between calls, so an effect no longer wanted has to
 * be reset.
 */
#include "GlContext.h"

#include "engine/render/PostProcessing.h"
#include "engine/render/SpriteMesh.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class PostProcessingTest : public ::testing::Test {
protected:
    Renderer& renderer = testing::GlContext::Get().renderer;
    // Built from the renderer, so it has to stay declared after it.
    PostProcessor processor{renderer};
    RenderTexture frame{{128, 72}};
    PostProcessProfile profile;

    /// Orange everywhere, with a white square in the middle.
    void SetUp() override {
        Rect area{{0, 0}, {128, 72}};
        Quads quads;
        AppendColorRect(quads, area, {200, 120, 60, 255});
        // Appended last, so it lies over the orange. It spans 56 to 72 across and 28 to 44 up, so
        // (64, 36) is white and (10, 10) orange.
        AppendColorRect(quads, {{56, 28}, {72, 44}}, {255, 255, 255, 255});
        renderer.Begin(&frame, {}, OrthographicCamera::Showing(area));
        renderer.Draw(renderer.White(), nullptr, quads);
        renderer.End();
    }

    // Draws into a new target on each call, so nothing of an earlier result can show through; the
    // source frame is left as it was.
    Bitmap apply() {
        RenderTexture out({128, 72});
        processor.Apply(frame.Color(), &out, {}, profile, 0.5f);
        return out.ReadPixels();
    }

    static glm::ivec3 rgb(const Bitmap& image, int x, int y) {
        return {image.At(x, y)[0], image.At(x, y)[1], image.At(x, y)[2]};
    }
};

TEST_F(PostProcessingTest, InactiveEffectsLeaveTheFrameAndGradingChangesItsColours) {
    EXPECT_EQ(apply().pixels, frame.ReadPixels().pixels);

    // Assigning the whole struct returns the fields not named to their defaults, so the settings
    // tried in turn do not add up.
    profile.colorAdjustments = {.active = true, .saturation = -100};
    auto gray = rgb(apply(), 10, 10);
    EXPECT_NEAR(gray.r, gray.g, 2);
    EXPECT_NEAR(gray.g, gray.b, 2);

    // Red starts at 200, and 200 × 2⁻¹ = 100.
    profile.colorAdjustments = {.active = true, .postExposure = -1};
    EXPECT_NEAR(rgb(apply(), 10, 10).r, 100, 3) << "one stop down halves the light";

    // The filter multiplies channel by channel, so a green of 0 takes out the frame's 120.
    profile.colorAdjustments = {.active = true, .colorFilter = {1, 0, 0, 1}};
    EXPECT_EQ(rgb(apply(), 10, 10).g, 0);

    // Half a turn round the colour wheel: red led blue by 200 to 60, and now blue has to lead.
    profile.colorAdjustments = {.active = true, .hueShift = 180};
    auto turned = rgb(apply(), 10, 10);
    EXPECT_LT(turned.r, turned.b) << "orange turns blue";
}

TEST_F(PostProcessingTest, VignetteDarkensTheEdgesAndBloomSpillsLight) {
    profile.vignette = {.active = true, .intensity = 1, .smoothness = 0.5f};
    auto vignetted = apply();
    EXPECT_EQ(rgb(vignetted, 64, 36), (glm::ivec3{255, 255, 255}));
    EXPECT_LT(rgb(vignetted, 1, 1).r, 40);

    // The vignette must go, or the corner compared below would stay dark.
    profile.vignette = {};
    // The brightest channel of the orange is 200 / 255, about 0.78, which is under 0.9, so only
    // the white square gives off light. The point tested at x = 52 lies four pixels outside it,
    // where blue starts at 60.
    profile.bloom = {.active = true, .threshold = 0.9f, .intensity = 2};
    auto bloomed = apply();
    auto plain = frame.ReadPixels();
    EXPECT_GT(bloomed.At(52, 36)[2], plain.At(52, 36)[2] + 10) << "white light spreads past the square";
    EXPECT_EQ(rgb(bloomed, 2, 2), rgb(plain, 2, 2)) << "orange is below the threshold";
}

TEST_F(PostProcessingTest, SpeedLinesReachInFromTheEdgeOnly) {
    profile.speedLines = {.active = true, .tiling = 40, .scale = 0.5f, .color = {0, 0, 1, 1}};
    auto lines = apply();
    // Counts the pixels of one border row that are wholly the line's colour. More than 5 shows
    // that lines are there, fewer than 120 of the 128 that there are gaps between them.
    int blue = 0;
    for (int x = 0; x < 128; ++x)
        blue += lines.At(x, 0)[2] == 255 && lines.At(x, 0)[0] < 10;
    EXPECT_GT(blue, 5);
    EXPECT_LT(blue, 120);
    EXPECT_EQ(rgb(lines, 64, 36), (glm::ivec3{255, 255, 255})) << "the middle stays clear";
}

} // namespace
} // namespace engine
