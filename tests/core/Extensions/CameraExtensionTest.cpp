/*
 * Checks how a camera's viewport is fitted to a design aspect ratio and how a snapshot is taken.
 * The pure calculation is tested first with plain numbers, then its effect on a camera and the
 * cameras stacked on it. The snapshot test draws a panel offscreen and reads one pixel back.
 */
#include "core/Extensions/CameraExtension.h"

#include "engine/EngineTest.h"
#include "engine/GlContext.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"

#include <stdexcept>

TEST(CameraFit, BoxesNarrowScreensAboveAndBelowAndVeryWideOnesAtTheSides) {
    const float design = 16.0f / 9.0f;
    struct Case {
        float screen;
        bool force;
        // Empty means that the screen needs no box.
        std::optional<engine::Rect> viewport;
    };
    // A 4:3 screen keeps (4/3) / (16/9) = 0.75 of its height, so 0.125 is left free above and
    // below. Unforced, a screen of 2.0 gets no box, and one of 4.36 keeps half its width, a box of
    // 4.36 × 0.5 = 2.18, still wider than the design. Forced, the box takes the design's own
    // ratio: twice as wide a screen keeps half.
    for (auto [screen, force, viewport] : {
             Case{4.0f / 3.0f, false, engine::Rect{{0, 0.125f}, {1, 0.875f}}},
             Case{design, false, std::nullopt},
             Case{2.0f, false, std::nullopt},
             Case{4.36f, false, engine::Rect{{0.25f, 0}, {0.75f, 1}}},
             Case{design * 2, true, engine::Rect{{0.25f, 0}, {0.75f, 1}}},
         }) {
        auto fitted = CameraExtension::FitViewport(screen, design, force);
        ASSERT_EQ(fitted.has_value(), viewport.has_value()) << screen;
        if (fitted) {
            EXPECT_NEAR(fitted->min.x, viewport->min.x, 1e-5f) << screen;
            EXPECT_NEAR(fitted->min.y, viewport->min.y, 1e-5f) << screen;
            EXPECT_NEAR(fitted->max.x, viewport->max.x, 1e-5f) << screen;
            EXPECT_NEAR(fitted->max.y, viewport->max.y, 1e-5f) << screen;
        }
    }
}

class CameraAdjust : public EngineTest {};

TEST_F(CameraAdjust, RefusesADesignOfNoSizeAndCarriesTheBoxToItsStackWhenAsked) {
    auto& camera = engine::GameObject::Create("Main").AddComponent<engine::Camera>();
    auto& overlay = engine::GameObject::Create("UI").AddComponent<engine::Camera>();
    camera.stack = {overlay};
    camera.viewport = overlay.viewport = {{0.1f, 0.1f}, {0.9f, 0.9f}};
    // A zero on either side is refused, and the check comes before any change to the viewport.
    for (const glm::vec2 design : {glm::vec2{-5, 0}, glm::vec2{16, 0}, glm::vec2{0, 9}})
        EXPECT_THROW(CameraExtension::AdjustAspect(camera, design, true), std::invalid_argument) << design.x;
    EXPECT_EQ(camera.viewport, (engine::Rect{{0.1f, 0.1f}, {0.9f, 0.9f}})) << "untouched";

    // Without a window the screen is taken as 16:9: a 4:3 design then needs bars at the sides when forced.
    CameraExtension::AdjustAspect(camera, {4, 3}, false, true);
    // (4/3) / (16/9) = 0.75 of the width. The third argument decides whether the stacked cameras
    // get the same box, and the fourth forces it.
    EXPECT_NEAR(camera.viewport.Width(), 0.75f, 1e-5f);
    EXPECT_EQ(overlay.viewport, (engine::Rect{{0.1f, 0.1f}, {0.9f, 0.9f}}));
    CameraExtension::AdjustAspect(camera, {4, 3}, true, true);
    EXPECT_EQ(overlay.viewport, camera.viewport);
}

TEST_F(CameraAdjust, ASnapshotFilmsEveryLayerOnceAndLeavesTheMaskAsItWas) {
    engine::RectTransform::SetCanvasSize({1920, 1080});
    auto& panel = engine::GameObject::Create("Panel");
    panel.AddComponent<engine::RectTransform>();
    panel.AddComponent<engine::Canvas>();
    panel.AddComponent<engine::Image>().color = {0, 0, 1, 1};
    auto& camera = engine::GameObject::Create("Main").AddComponent<engine::Camera>();
    // The camera is limited to a layer the panel is not on, so the panel can appear only if the
    // snapshot widens the mask for its own drawing.
    camera.cullingMask = engine::Camera::LayerBit(8);
    engine::CanvasDrawer canvases;

    auto png = Utils::Snapshoot(camera, engine::testing::GlContext::Get().renderer, canvases);
    auto picture = engine::DecodeImage(png);
    ASSERT_EQ(picture.width, 256);
    ASSERT_EQ(picture.height, 144);
    // The middle pixel of a 256 × 144 picture; index 2 is blue, the panel's colour.
    EXPECT_EQ(picture.At(128, 72)[2], 255) << "the panel's layer, which the camera leaves out, is in the picture";
    EXPECT_EQ(camera.cullingMask, engine::Camera::LayerBit(8));
}
