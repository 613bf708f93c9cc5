/*
 * Draws small pictures off screen and checks pixels, batch counts and the quads that sprites turn
 * into. Most drawing tests go through square for the geometry, render for the picture and pixel
 * for reading it from the bottom up. The blur and stencil tests open and close their own targets
 * with Begin and End, while the last test looks at the quads alone.
 */
#include "GlContext.h"

#include "engine/render/SpriteMesh.h"

#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

namespace engine {
namespace {

class RendererTest : public ::testing::Test {
protected:
    Renderer& renderer = testing::GlContext::Get().renderer;
    Rect area{{0, 0}, {64, 64}};

    // Uses the renderer's white texture, so the colour passed in is the colour drawn, and squares
    // drawn with that texture can share a batch.
    Quads square(const Rect& where, Color32 color) {
        Quads quads;
        AppendSimpleSprite(quads, Sprite::Whole(renderer.White()), where, color);
        return quads;
    }

    Bitmap render(const std::function<void(Renderer&)>& draw) {
        // Counts start from zero for each picture, so a test has to read Stats before it renders
        // again.
        renderer.ResetStats();
        return RenderToImage(renderer, {64, 64}, OrthographicCamera::Showing(area), draw);
    }

    // Image rows run from the top while drawing has y up. In a picture 64 high, y = 4 from the
    // bottom is row 59.
    static glm::ivec4 pixel(const Bitmap& image, int x, int yFromBottom) {
        return glm::ivec4{glm::make_vec4(image.At(x, image.height - 1 - yFromBottom))};
    }
};

TEST_F(RendererTest, DrawsWithYUpAndBlendsStraightAlpha) {
    auto image = render([&](Renderer& r) {
        r.Draw(r.White(), nullptr, square({{0, 0}, {32, 16}}, {255, 0, 0, 255}));
        // An alpha of 128 / 255 is about 0.502, so the red below keeps 255 × 0.498 ≈ 127 and the
        // blue adds 128.
        r.Draw(r.White(), nullptr, square({{0, 0}, {64, 64}}, {0, 0, 255, 128}));
    });
    EXPECT_NEAR(pixel(image, 4, 4).r, 127, 2) << "red under half-transparent blue";
    EXPECT_NEAR(pixel(image, 4, 4).b, 128, 2);
    EXPECT_EQ(pixel(image, 4, 60).r, 0) << "the red bar sits at the bottom";
    EXPECT_EQ(renderer.Stats().drawCalls, 1) << "same texture and material batch together";
    EXPECT_EQ(renderer.Stats().quads, 2);
}

TEST_F(RendererTest, BreaksBatchesOnTextureOrMaterialAndClipsToRectangles) {
    Bitmap checker(2, 2);
    // White throughout, despite the name: it looks just like the renderer's own white texture, so
    // the batch breaks because the texture is another one and not because of its content.
    std::fill(checker.pixels.begin(), checker.pixels.end(), std::uint8_t{255});
    auto other = Texture::FromImage(checker);
    Material gray;
    gray.shader = renderer.Shaders().Get("grayscale");
    auto image = render([&](Renderer& r) {
        // The clip is in force for the first square alone. It is popped before the others are
        // drawn, as they lie to the right of x = 32.
        r.PushClip({{0, 0}, {32, 64}});
        r.Draw(r.White(), nullptr, square(area, {255, 0, 0, 255}));
        r.PopClip();
        r.Draw(other, nullptr, square({{40, 0}, {48, 8}}, {0, 255, 0, 255}));
        r.Draw(other, &gray, square({{50, 0}, {58, 8}}, {0, 255, 0, 255}));
    });
    EXPECT_EQ(pixel(image, 10, 40), (glm::ivec4{255, 0, 0, 255}));
    EXPECT_EQ(pixel(image, 40, 40), (glm::ivec4{0, 0, 0, 255})) << "outside the clip";
    EXPECT_EQ(pixel(image, 44, 4), (glm::ivec4{0, 255, 0, 255}));
    // Pure green weighted by the usual luma factor of 0.587 gives 255 × 0.587 ≈ 150.
    EXPECT_NEAR(pixel(image, 54, 4).r, 150, 2) << "grayscale shader";
    EXPECT_EQ(renderer.Stats().drawCalls, 3);
}

TEST_F(RendererTest, BlurSpreadsAnEdgeAndBlitCopies) {
    RenderTexture sharp({64, 64});
    renderer.Begin(&sharp, {}, OrthographicCamera::Showing(area));
    renderer.Clear({0, 0, 0, 1});
    // Black on the left and white on the right, with a hard edge at x = 32 for the blur to soften.
    renderer.Draw(renderer.White(), nullptr, square({{32, 0}, {64, 64}}, {255, 255, 255, 255}));
    renderer.End();

    RenderTexture copy({64, 64});
    Blit(renderer, sharp.Color(), copy);
    EXPECT_EQ(copy.ReadPixels().pixels, sharp.ReadPixels().pixels);

    RenderTexture soft({64, 64});
    Blur(renderer, sharp.Color(), soft, 12);
    auto blurred = soft.ReadPixels();
    // Taken on both sides of the edge. Strictly rising values show a ramp; the bounds of 5 and 250
    // show that it reaches both outer samples.
    int left = blurred.At(27, 32)[0], edge = blurred.At(31, 32)[0], right = blurred.At(36, 32)[0];
    EXPECT_GT(left, 5);
    EXPECT_LT(left, edge);
    EXPECT_LT(edge, right);
    EXPECT_LT(right, 250);
    EXPECT_EQ(blurred.At(2, 32)[0], 0) << "far from the edge stays dark";
}

TEST_F(RendererTest, CoverageTextureDrawsAsWhiteWithItsByteAsAlpha) {
    const std::uint8_t coverage[] = {0, 64, 200, 255};
    // One byte for each pixel. Nearest filtering keeps neighbours from mixing, so each texel
    // becomes a flat column 64 / 4 = 16 pixels wide.
    auto single = std::make_shared<Texture>(glm::ivec2{4, 1}, TextureFilter::Nearest, TextureFormat::Coverage);
    single->Upload({0, 0}, {4, 1}, coverage);
    Bitmap white(4, 1);
    for (int x = 0; x < 4; ++x) {
        // Builds the same picture in four channels: white in the first three bytes and the
        // coverage in the fourth.
        std::fill_n(white.At(x, 0), 3, std::uint8_t{255});
        white.At(x, 0)[3] = coverage[x];
    }
    auto rgba = Texture::FromImage(white, TextureFilter::Nearest);

    auto draw = [&](const std::shared_ptr<Texture>& texture) {
        return render([&](Renderer& r) {
            // An opaque ground with three different channels, so that a mistake in tint or in
            // alpha would change the pixels.
            r.Draw(r.White(), nullptr, square(area, {20, 40, 90, 255}));
            Quads quads;
            AppendSimpleSprite(quads, Sprite::Whole(texture), area, Color32{250, 120, 30, 230});
            r.Draw(texture, nullptr, quads);
        });
    };
    const Bitmap expected = draw(rgba);
    EXPECT_EQ(draw(single).pixels, expected.pixels);
    // x = 8 falls in the first column, with a coverage of 0, and x = 40 in the third, with 200.
    EXPECT_NE(pixel(expected, 8, 8), pixel(expected, 40, 8)) << "the four bytes show as four shades";
    // Half a texel is added to sample at its centre: texel 1 is read at 1.5 / 4 = 0.375.
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(single->AlphaAt({(x + 0.5f) / 4, 0.5f}), coverage[x]) << x;
}

TEST_F(RendererTest, PictureTakesAStencilOnlyForItsFirstMaskAndMasksFromClean) {
    RenderTexture blurred({64, 64});
    Blur(renderer, renderer.White(), blurred, 12);
    EXPECT_FALSE(blurred.HasStencil()) << "filters draw no mask";

    RenderTexture target({64, 64});
    auto maskLeftHalf = [&] {
        renderer.Begin(&target, {}, OrthographicCamera::Showing(area));
        renderer.Clear({0, 0, 0, 1});
        renderer.Draw(renderer.White(), nullptr, square(area, {0, 0, 255, 255}));
        // Drawing with Enter at level 0 marks the left half as level 1. SetStencil(1) then lets
        // the red square, though it covers the whole area, through only there.
        renderer.SetStencil(0, StencilPass::Enter);
        renderer.Draw(renderer.White(), nullptr, square({{0, 0}, {32, 64}}, {255, 255, 255, 255}));
        renderer.SetStencil(1);
        renderer.Draw(renderer.White(), nullptr, square(area, {255, 0, 0, 255}));
        // Leave has to draw the same shape that Enter drew, to take back exactly what was marked.
        // It paints no colour: the left half stays red although this square is white.
        renderer.SetStencil(0, StencilPass::Leave);
        renderer.Draw(renderer.White(), nullptr, square({{0, 0}, {32, 64}}, {255, 255, 255, 255}));
        renderer.SetStencil(0);
        renderer.End();
        return target.ReadPixels();
    };
    const Bitmap first = maskLeftHalf();
    EXPECT_TRUE(target.HasStencil());
    EXPECT_EQ(pixel(first, 10, 30), (glm::ivec4{255, 0, 0, 255})) << "inside the mask";
    EXPECT_EQ(pixel(first, 50, 30), (glm::ivec4{0, 0, 255, 255})) << "outside the mask";
    // Clear is called with a colour alone, so a mark left over from the first round would show as
    // a difference here.
    EXPECT_EQ(maskLeftHalf().pixels, first.pixels) << "the stencil, once made, is kept and left clean";
}

TEST_F(RendererTest, SlicedSpriteKeepsCornersAndFilledSpriteShowsItsPart) {
    // The texture gets no pixels because only positions and coordinates are checked. Borders of 10
    // in a size of 30 leave a middle part of 10.
    auto texture = std::make_shared<Texture>(glm::ivec2{30, 30});
    Sprite frame{texture, {0, 0, 30, 30}, {10, 10, 10, 10}};
    Quads quads;
    AppendSlicedSprite(quads, frame, {{0, 0}, {200, 100}}, Color32{255});
    // Nine parts of four corners each, starting at the lower left part. Within a part corner 0 is
    // the lower left, 2 the upper right and 3 the lower right, so the last corner of all is (200,
    // 90).
    ASSERT_EQ(quads.size(), 9u * 4);
    EXPECT_EQ(quads[0].position, (glm::vec2{0, 0}));
    EXPECT_EQ(quads[2].position, (glm::vec2{10, 10})) << "lower left corner stays 10 × 10";
    // The border ends 10 pixels into a texture 30 wide.
    EXPECT_FLOAT_EQ(quads[2].uv.x, 1 / 3.0f);
    EXPECT_EQ(quads.back().position, (glm::vec2{200, 90}));

    quads.clear();
    // A width of 10 cannot hold two borders of 10, so each shrinks to 5 and nothing is left
    // between them. Two columns of three rows remain, while the height of 100 still has room for
    // borders of 10.
    AppendSlicedSprite(quads, frame, {{0, 0}, {10, 100}}, Color32{255}, false);
    EXPECT_EQ(quads.size(), 6u * 4) << "no centre, and no empty middle column";
    EXPECT_EQ(quads[2].position, (glm::vec2{5, 10})) << "borders shrink where they do not fit";

    quads.clear();
    // A quarter of 100 measured from the far end covers 75 to 100.
    AppendFilledSprite(quads, frame, {{0, 0}, {100, 20}}, Color32{255}, FillMethod::Horizontal, FillOrigin::Reverse,
                       0.25f);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].position, (glm::vec2{75, 0}));

    // The counts fit a sweep that starts in the middle of a side and is cut at the corners, into
    // 45, 90, 90, 90 and 45 degrees. An amount of 0.1 is 36 degrees and stays in the first slice;
    // 0.5 is 180 and ends in the third; nothing at all gives no quads.
    for (auto [amount, slices] : {std::pair{0.0f, 0u}, {0.1f, 1u}, {0.5f, 3u}, {1.0f, 5u}}) {
        quads.clear();
        AppendFilledSprite(quads, frame, {{0, 0}, {100, 100}}, Color32{255}, FillMethod::Radial360, FillOrigin::Start,
                           amount);
        EXPECT_EQ(quads.size(), slices * 4) << amount;
    }
}

} // namespace
} // namespace engine
