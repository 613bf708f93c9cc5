/*
 * Checks how pixel sizes become a scale and a canvas, how a window follows a resize, and how it
 * fails without a display. The fit cases are plain arithmetic, the resize test changes the window
 * shared through GlContext, and the death test builds its own window in a child process.
 */
#include "GlContext.h"

#include "engine/host/DesignFit.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DesignFit, ScalesUniformlyAndGrowsTheCanvasAlongTheLongerAxis) {
    struct Case {
        glm::ivec2 pixels;
        float scale;
        glm::vec2 canvas;
    };
    // The expected scale is the smaller of width/1920 and height/1080: 1024×768 gives min(0.533,
    // 0.711), so the canvas is 1920 wide and 768 / 0.533 = 1440 high. The 0×0 row expects what 1×1
    // pixels would give, which keeps the scale above zero.
    for (auto [pixels, scale, canvas] :
         {Case{{1920, 1080}, 1.0f, {1920, 1080}}, Case{{1280, 720}, 2 / 3.0f, {1920, 1080}},
          Case{{2400, 1080}, 1.0f, {2400, 1080}}, Case{{1024, 768}, 1024 / 1920.0f, {1920, 1440}},
          Case{{0, 0}, 1 / 1920.0f, {1920, 1920}}}) {
        auto fit = DesignFit::For(pixels);
        EXPECT_FLOAT_EQ(fit.scale, scale) << pixels.x << "×" << pixels.y;
        EXPECT_NEAR(fit.canvasSize.x, canvas.x, 0.01f) << pixels.x << "×" << pixels.y;
        EXPECT_NEAR(fit.canvasSize.y, canvas.y, 0.01f) << pixels.x << "×" << pixels.y;
        EXPECT_TRUE(fit.canvasSize.x >= 1919.99f && fit.canvasSize.y >= 1079.99f) << "never smaller than the design";
    }
}

TEST(Window, RefitsOnResizeAndRedrawsOnlyWhenSomethingChanged) {
    auto& window = testing::GlContext::Get().window;
    window.Present();
    EXPECT_FALSE(window.NeedsRedraw());

    SDL_SetWindowSize(window.Native(), 800, 800);
    // The event's own size fields stay zero, so the sizes expected below must come from the window
    // itself.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window.Native());
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    EXPECT_TRUE(window.HandleEvent(event));
    EXPECT_TRUE(window.NeedsRedraw());
    EXPECT_EQ(window.PixelSize(), (glm::ivec2{800, 800}));
    EXPECT_NEAR(window.Fit().canvasSize.y, 1920.0f, 0.01f);

    window.Present();
    SDL_SetWindowSize(window.Native(), 640, 360);
    EXPECT_TRUE(window.HandleEvent(event));
    EXPECT_EQ(window.Fit().canvasSize, (glm::vec2{1920, 1080}));
}

TEST(WindowDeathTest, WithoutADisplayTheWindowFailsWithAPlainMessage) {
    // This style starts the test binary afresh for the child, so SDL state from earlier tests is
    // not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-display", 1);
            try {
                Window window({.hidden = true});
            } catch (const WindowError& error) {
                // Exit code 3 marks the caught error, 0 a window that opened after all; the
                // message is matched on stderr.
                std::fprintf(stderr, "%s\n", error.what());
                std::exit(3);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(3), "No display could be opened");
}

} // namespace
} // namespace engine
