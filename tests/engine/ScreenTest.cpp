/*
 * Checks that a Screen draws only when something visible changed, and that a new window size
 * refits the canvas, the glyph scale and the screenshot. DrawFrame reports whether it drew, so
 * each change is followed by a call that must draw and mostly by one that must not.
 */
#include "EngineTest.h"
#include "GlContext.h"
#include "WidgetHelpers.h"

#include "engine/text/GlyphAtlas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Screen.h"

#include <SDL.h>

namespace engine {
namespace {

class ScreenTest : public EngineTest {};

// Resizes the native window and hands over the matching SDL event directly, so the new size counts
// on return without an event loop.
void resize(Window& window, glm::ivec2 size) {
    SDL_SetWindowSize(window.Native(), size.x, size.y);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window.Native());
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    window.HandleEvent(event);
}

TEST_F(ScreenTest, DrawsOnlyFramesInWhichSomethingChangedAndRefitsTheCanvas) {
    auto& context = testing::GlContext::Get();
    Screen screen(context.window, context.renderer);
    auto& root = GameObject::Create("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    auto& box = testing::AddWidget(root, "Box", *Anchors::FromName("right"), {100, 100}, {-50, 0});
    box.AddComponent<Image>();

    EXPECT_TRUE(screen.DrawFrame());
    EXPECT_FALSE(screen.DrawFrame());
    EXPECT_FALSE(screen.DrawFrame());
    box.GetComponent<Image>()->color = Color::Black();
    EXPECT_TRUE(screen.DrawFrame());
    context.window.Invalidate();
    EXPECT_TRUE(screen.DrawFrame()) << "the window asked, as after being uncovered";

    resize(context.window, {1024, 384});
    // The canvas keeps its height of 1080 and widens with the window: 1080 × 1024 / 384 = 2880.
    EXPECT_NEAR(RectTransform::CanvasSize().x, 2880, 0.01f);
    EXPECT_NEAR(dynamic_cast<RectTransform&>(box.GetTransform()).WorldBounds().max.x, 2880, 0.01f);
    EXPECT_NEAR(GlyphAtlas::Shared().Scale(), 384 / 1080.0f, 1e-5f);
    EXPECT_TRUE(screen.DrawFrame());
    EXPECT_FALSE(screen.DrawFrame());

    screen.postProcessing.vignette = {.active = true, .intensity = 1};
    EXPECT_TRUE(screen.DrawFrame()) << "a changed effect shows";
    EXPECT_FALSE(screen.DrawFrame());
    screen.postProcessing.speedLines.active = true;
    EXPECT_TRUE(screen.DrawFrame());
    EXPECT_TRUE(screen.DrawFrame()) << "speed lines keep moving";
    screen.postProcessing = {};

    resize(context.window, {640, 360});
    auto shot = screen.Screenshot();
    EXPECT_EQ(shot.width, 1280);
    // The box covers x 1820 to 1920 on a canvas 1920 wide, which is about 1213 to 1280 in the
    // picture, so column 1240 lies inside it. Row 360 is its middle, 540 × 2/3.
    const auto* corner = shot.At(1280 - 40, 360);
    EXPECT_EQ(corner[0], 0) << "the black box at the right edge";
    EXPECT_EQ(corner[3], 255);
    // The fit is shared state, read through static calls, so the usual one is put back at the end.
    ApplyDesignFit(DesignFit::For({1920, 1080}));
}

} // namespace
} // namespace engine
