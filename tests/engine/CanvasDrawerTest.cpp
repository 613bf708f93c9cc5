/*
 * Builds widget trees, draws them through CanvasDrawer and reads pixels back from the resulting
 * bitmaps. One test lays three rich text labels on a sliced panel, using pictures painted in code,
 * and takes a screenshot at 1280 by 720. The other draws a single white box into a small render
 * texture and uses the result of Draw to tell a redraw from a skipped one. Gradient presets, the
 * label sprite sheet and the design fit belong to no widget, so the first test sets them before it
 * makes any label.
 */
#include "EngineTest.h"
#include "GlContext.h"
#include "WidgetHelpers.h"

#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

#include <cstdlib>

namespace engine {
namespace {

/// A frame of the panel's dark colour with a light edge, and a round stamina icon.
Bitmap panelPicture() {
    Bitmap frame(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // Distance to the nearest side: 0 and 1 are transparent, 2 is dark, 3 to 5 are light,
            // and from 6 inwards the picture is dark again.
            int edge = std::min({x, y, 47 - x, 47 - y});
            auto* p = frame.At(x, y);
            bool light = edge >= 3 && edge < 6;
            p[0] = light ? 242 : 58;
            p[1] = light ? 178 : 42;
            p[2] = light ? 76 : 46;
            p[3] = edge < 2 ? 0 : 255;
        }
    return frame;
}

Bitmap iconPicture() {
    Bitmap icon(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The centre lies between pixels 15 and 16. Alpha falls from full at distance 13.5 to
            // zero at 14.5, which gives the circle a soft rim one pixel wide.
            float d = std::hypot(x - 15.5f, y - 15.5f);
            auto* p = icon.At(x, y);
            p[0] = 163, p[1] = 232, p[2] = 158;
            p[3] = static_cast<std::uint8_t>(std::clamp(14.5f - d, 0.0f, 1.0f) * 255);
        }
    return icon;
}

class CanvasDrawerTest : public EngineTest {};

TEST_F(CanvasDrawerTest, PanelWithChineseAndEnglishRichTextMakesAScreenshot) {
    auto& renderer = testing::GlContext::Get().renderer;
    ApplyDesignFit(DesignFit::For({1280, 720}));
    GradientPresets()["qk_orange"] = {
        {255, 226, 150, 255}, {255, 226, 150, 255}, {242, 140, 60, 255}, {242, 140, 60, 255}};
    GradientPresets()["qk_purple"] = {
        {230, 160, 230, 255}, {230, 160, 230, 255}, {160, 110, 230, 255}, {160, 110, 230, 255}};
    // The sheet holds one sprite, so 0 is the only index a sprite tag can use here.
    Label::SetSpriteSheet(
        std::make_shared<SpriteSheet>(SpriteSheet{{Sprite::Whole(Texture::FromImage(iconPicture()))}}));

    auto& root = GameObject::Create("UIRoot");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    root.AddComponent<Image>().color = *Color::FromHex("#5A3B35");
    auto& panel = testing::AddWidget(root, "Panel", *Anchors::FromName("center"), {1300, 640}, {0, 0});
    auto& frame = panel.AddComponent<Image>();
    auto sprite = std::make_shared<Sprite>(Sprite::Whole(Texture::FromImage(panelPicture())));
    // The light edge ends at pixel 5, inside the 12 pixel border, so it keeps its thickness while
    // the 24 pixel middle stretches.
    sprite->border = {12, 12, 12, 12};
    frame.SetSprite(sprite);
    frame.type = ImageType::Sliced;

    auto& title = testing::AddWidget(panel, "Title", *Anchors::FromName("stretchTop"), {-120, 100}, {0, -80})
                      .AddComponent<Label>();
    title.style = {.font = "LXGW WenKai", .size = 64, .color = *Color::FromHex("#F6EEDC"), .bold = true};
    title.align = TextAlign::Center;
    title.text = "<gradient=qk_orange>完美的橱窗</gradient>";

    // Measured from the centre of the 640 high panel, the story spans -230 to 150. The title
    // starts at 190 and the hint ends at -240, so a change to one of these sizes can make them
    // overlap.
    auto& story =
        testing::AddWidget(panel, "Story", *Anchors::FromName("stretch"), {-140, -260}, {0, -40}).AddComponent<Label>();
    story.style = {.font = "LXGW WenKai", .size = 40, .color = *Color::FromHex("#F6EEDC"), .lineSpacing = 8};
    story.text = "面包店的橱窗里，每天都摆着一个烤焦的面包：「焦面包」。The <b>burnt</b> loaf was there on purpose. "
                 "<color=#66E1F3>这天早上，橱窗里的面包个个金黄完美。</color><br>"
                 "<size=80%>获得：<sprite=0>x3</size>　<gradient=qk_purple>完美！</gradient>";

    auto& hint = testing::AddWidget(panel, "Hint", *Anchors::FromName("stretchBottom"), {-140, 60}, {0, 50})
                     .AddComponent<Label>();
    hint.style = {.font = "Noto Sans CJK", .size = 28, .color = *Color::FromHex("#D77BC5")};
    hint.align = TextAlign::Right;
    hint.text = "请选择要提问的关键词：Keywords";

    CanvasDrawer drawer;
    Bitmap shot = drawer.Screenshot(renderer);
    if (const char* out = std::getenv("VRELLIN_SCREENSHOT"))
        SaveImageFile(shot, out);

    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 720);
    for (auto* label : {&title, &story, &hint})
        EXPECT_FALSE(label->IsOverflowing()) << label->text;
    // The single br tag accounts for two lines at most, so more than three proves wrapping.
    EXPECT_GT(story.Layout().lines.size(), 3u) << "the story wraps at the panel's width";
    // Text is light on the dark panel: count the light pixels of the story's area.
    int light = 0;
    // The panel's red is 58 and the plain text's is 246. The cyan sentence has a red of 102 and
    // does not count.
    for (int y = 250; y < 450; ++y)
        for (int x = 240; x < 1040; ++x)
            light += shot.At(x, y)[0] > 200;
    EXPECT_GT(light, 2000);
    auto* ground = shot.At(20, 20);
    EXPECT_EQ((glm::ivec3{ground[0], ground[1], ground[2]}), (glm::ivec3{0x5A, 0x3B, 0x35}));
    // The fit outlives the widgets of this test. EXPECT goes on after a failure, so this line is
    // reached even when a check above fails.
    ApplyDesignFit(DesignFit::For({1920, 1080}));
}

TEST_F(CanvasDrawerTest, WhereNoWidgetDrawsTheClearColourShowsAndAChangeOfItRedraws) {
    auto& renderer = testing::GlContext::Get().renderer;
    auto& root = GameObject::Create("UIRoot");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    auto& box = testing::AddWidget(root, "Box", *Anchors::FromName("center"), {200, 200}, {0, 0});
    box.AddComponent<Image>().color = Color::White();

    CanvasDrawer drawer;
    // Written as fractions of 255 so that the bytes read back are exactly 16, 16 and 24.
    drawer.clearColor = {16 / 255.f, 16 / 255.f, 24 / 255.f, 1};
    RenderTexture target({64, 36});
    ASSERT_TRUE(drawer.Draw(renderer, target.Size(), &target));
    auto shot = target.ReadPixels();
    auto* corner = shot.At(1, 1);
    EXPECT_EQ((glm::ivec3{corner[0], corner[1], corner[2]}), (glm::ivec3{16, 16, 24}));
    EXPECT_EQ(shot.At(32, 18)[0], 255) << "the widget covers the clear";

    EXPECT_FALSE(drawer.Draw(renderer, target.Size(), &target)) << "nothing changed";
    // No widget changes here, so a redraw can come from the colour alone.
    drawer.clearColor = {1, 0, 0, 1};
    EXPECT_TRUE(drawer.Draw(renderer, target.Size(), &target));
    EXPECT_EQ(target.ReadPixels().At(1, 1)[0], 255);
}

} // namespace
} // namespace engine
