/*
 * Lays out one rich text that mixes Chinese and Latin with bold, gradient, size, colour and
 * centred rainbow parts, and draws it on a sliced panel into an image. Only the fit of the text is
 * checked; the image is saved for viewing if an environment variable names a file.
 */
#include "GlContext.h"

#include "engine/render/SpriteMesh.h"
#include "engine/text/TextDrawing.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

TEST(TextDemo, PanelWithRichTextRendersToPng) {
    auto& context = testing::GlContext::Get();
    auto& renderer = context.renderer;
    // Must be registered before the layout, which looks the gradient up by name and stores the
    // resulting colours in the text.
    GradientPresets()["qk_purple"] = {
        {215, 123, 197, 255}, {215, 123, 197, 255}, {102, 225, 243, 255}, {102, 225, 243, 255}};

    Bitmap frame(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // The rim is 6 pixels wide and so lies within the sprite's 12-pixel borders, which
            // slicing keeps from being stretched with the middle.
            bool edge = x < 6 || y < 6 || x >= 42 || y >= 42;
            auto* p = frame.At(x, y);
            p[0] = edge ? 242 : 58;
            p[1] = edge ? 178 : 42;
            p[2] = edge ? 76 : 46;
            p[3] = 255;
        }
    Sprite panel{Texture::FromImage(frame), {0, 0, 48, 48}, {12, 12, 12, 12}};

    TextSettings style;
    style.fontSize = 44;
    style.color = {246, 238, 220, 255};
    auto text =
        LayOutText("「焦面包」是<b>故意</b>烤焦的。Burnt <b>bold</b> bread, <gradient=qk_purple>完美！渐变</gradient>"
                   "<br><size=28><color=#66E1F3>A line break at a width: 面包师独居，又有心脏病。</color></size>"
                   "<br><align=center><rainb>彩虹 rainbow</rainb></align>",
                   style, {1100, 500});

    Bitmap shot = RenderToImage(renderer, {1280, 720}, OrthographicCamera{}, [&](Renderer& r) {
        r.Clear({0.35f, 0.23f, 0.21f, 1});
        Quads quads;
        AppendSlicedSprite(quads, panel, {{360, 240}, {1560, 840}}, Color32{255});
        r.Draw(panel.texture, nullptr, quads);
        DrawText(r, text, {.origin = {410, 290}});
    });
    if (const char* out = std::getenv("VRELLIN_DEMO_PNG"))
        SaveImageFile(shot, out);
    EXPECT_FALSE(text.overflows);
}

} // namespace
} // namespace engine
