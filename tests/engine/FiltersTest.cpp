/*
 * Draws a white square into a 64 by 64 texture, runs it through the filters on a real GL renderer,
 * and checks the pixels read back. Where the result depends on a pattern or a blur, the tests use
 * loose bounds instead of exact values. The renderer is shared with other drawing tests, while the
 * source texture is drawn anew for each test.
 */
#include "GlContext.h"

#include "engine/render/Filters.h"
#include "engine/render/SpriteMesh.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class FiltersTest : public ::testing::Test {
protected:
    Renderer& renderer = testing::GlContext::Get().renderer;
    RenderTexture source{{64, 64}};

    /// A white square from (16, 16) to (48, 48) on nothing.
    void SetUp() override {
        Rect area{{0, 0}, {64, 64}};
        Quads quad;
        AppendSimpleSprite(quad, Sprite::Whole(renderer.White()), {{16, 16}, {48, 48}}, Color32{255});
        // The camera shows exactly the texture's area, so one unit is one pixel and the square
        // covers 32 × 32 of them.
        renderer.Begin(&source, {}, OrthographicCamera::Showing(area));
        renderer.Clear({0, 0, 0, 0});
        renderer.Draw(renderer.White(), nullptr, quad);
        renderer.End();
    }

    Bitmap through(const Material& material) {
        RenderTexture target({64, 64});
        Blit(renderer, source.Color(), target, &material);
        return target.ReadPixels();
    }

    // Bitmap rows count from the top, so a height from the bottom is turned over: 14 becomes row
    // 49.
    static int alphaAt(const Bitmap& image, int x, int yFromBottom) { return image.At(x, 63 - yFromBottom)[3]; }

    static int opaqueCount(const Bitmap& image) {
        int count = 0;
        // Starts at the fourth byte and steps by four, which visits the alpha of each pixel.
        for (std::size_t i = 3; i < image.pixels.size(); i += 4)
            count += image.pixels[i] > 128;
        return count;
    }
};

TEST_F(FiltersTest, DissolveEatsThePictureAsItsAmountGrows) {
    int whole = opaqueCount(source.ReadPixels());
    EXPECT_EQ(whole, 32 * 32);
    EXPECT_EQ(opaqueCount(through(*MakeDissolveMaterial(renderer, 0))), whole);
    int half = opaqueCount(through(*MakeDissolveMaterial(renderer, 0.5f)));
    // Of 1024 pixels, between 205 and 818 may remain.
    EXPECT_GT(half, whole / 5);
    EXPECT_LT(half, whole * 4 / 5);
    EXPECT_EQ(opaqueCount(through(*MakeDissolveMaterial(renderer, 1))), 0);
}

TEST_F(FiltersTest, PixelateMakesUniformBlocks) {
    auto blocks = through(*MakePixelateMaterial(renderer, {64, 64}, 24));
    // Blocks of 24 start at 0, 24 and 48. The square's edge at 16 cuts the first block, while the
    // second lies wholly inside the square, so their alphas differ.
    EXPECT_EQ(alphaAt(blocks, 0, 0), alphaAt(blocks, 23, 23));
    EXPECT_EQ(alphaAt(blocks, 24, 24), alphaAt(blocks, 47, 47));
    EXPECT_NE(alphaAt(blocks, 0, 0), alphaAt(blocks, 24, 24));
}

TEST_F(FiltersTest, DropShadowFallsOnOneSideAndGlowAllAround) {
    RenderTexture target({64, 64});
    DropShadow(renderer, source.Color(), target, {6, -6}, {0, 0, 0, 200}, 4);
    auto shadow = target.ReadPixels();
    // Moved 6 right and 6 down, the shadow covers 22 to 54 across and 10 to 42 up before blurring.
    // (50, 14) is inside it but outside the picture.
    EXPECT_GT(alphaAt(shadow, 50, 14), 40) << "below and to the right";
    EXPECT_EQ(alphaAt(shadow, 13, 51), 0) << "above and to the left";
    EXPECT_EQ(shadow.At(32, 32)[0], 255) << "the picture stays on top";

    Glow(renderer, source.Color(), target, {255, 220, 120, 255}, 8);
    auto glow = target.ReadPixels();
    for (auto [x, y] : {std::pair{13, 32}, {51, 32}, {32, 13}, {32, 51}}) {
        EXPECT_GT(alphaAt(glow, x, y), 40) << x << "," << y;
        // Blue tells the glow, at 120, from the white picture, at 255.
        EXPECT_NEAR(glow.At(x, 63 - y)[2], 120, 12) << "in the glow's colour";
    }
    EXPECT_EQ(alphaAt(glow, 1, 1), 0);
}

} // namespace
} // namespace engine
