/*
 * Draws two small canvases through a base camera and a stacked overlay camera into a texture,
 * reads the pixels back and checks colours, sizes and edge softness at known places. The canvas is
 * 1920 × 1080 and the texture 480 × 270, so four canvas units make one pixel, and most expected
 * numbers follow from that. Tests change the fixture's cameras or the drawer's lens settings, then
 * call draw() again. Pointer tests call Collect before Raycast instead of drawing.
 */
#include "EngineTest.h"
#include "GlContext.h"
#include "WidgetHelpers.h"

#include "engine/assets/Loader.h"
#include "engine/render/Camera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"

#include <glm/gtc/type_ptr.hpp>

#include <cmath>

namespace engine {
namespace {

using testing::AddWidget;

// As a mask, layer 8 is 1 << 8 = 256, the number the scene file in the last test uses.
constexpr int sceneLayer = 8;
constexpr int uiLayer = 0;

/// A scene canvas on its own layer with a red square in the middle and a green bar up each side, a UI canvas
/// with a blue square in its lower left corner, and a base camera with a UI camera in its stack, as the game
/// sets them up.
class CameraTest : public EngineTest {
protected:
    Renderer& renderer = testing::GlContext::Get().renderer;
    CanvasDrawer drawer;
    // canvas() runs here while the fixture is still being built, so it must not use members
    // declared further down; it uses none at all.
    GameObject& scene = canvas("Scene", sceneLayer, -1000);
    GameObject& ui = canvas("UI", uiLayer, 0);
    Camera& main = GameObject::Create("MainCamera").AddComponent<Camera>();
    Camera& overlay = GameObject::Create("UICamera").AddComponent<Camera>();
    /// Where a 60° view spans the canvas's height, as the orthographic view does.
    float fittedDistance = 540 / std::tan(glm::radians(30.0f));

    CameraTest() {
        RectTransform::SetCanvasSize({1920, 1080});
        // 200 units wide, so 50 pixels: columns 215 to 264 around the middle.
        square(scene, *Anchors::FromName("center"), {200, 200}, {}, {1, 0, 0, 1});
        // On the stretched axis the size is added to the parent's: 1080 − 200 = 880 units, or 220
        // pixels tall. The bar's middle lies 100 units from the canvas's edge.
        square(scene, *Anchors::FromName("stretchLeft"), {100, -200}, {100, 0}, {0, 1, 0, 1});
        square(scene, *Anchors::FromName("stretchRight"), {100, -200}, {-100, 0}, {0, 1, 0, 1});
        // Covers canvas units 0 to 200 both ways, so pixels 0 to 49 from the lower left.
        square(ui, *Anchors::FromName("bottomLeft"), {200, 200}, {100, 100}, {0, 0, 1, 1});
        main.cullingMask = Camera::LayerBit(sceneLayer);
        main.backgroundColor = {0, 0, 0, 1};
        overlay.overlay = true;
        overlay.cullingMask = Camera::LayerBit(uiLayer);
        // Clearing only depth keeps the colours the base camera has drawn.
        overlay.clearFlags = CameraClear::DepthOnly;
        main.stack = {overlay};
    }

    GameObject& canvas(const char* name, int layer, int sortOrder) {
        auto& object = GameObject::Create(name);
        object.SetLayer(layer);
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().sortOrder = sortOrder;
        return object;
    }
    static void square(GameObject& parent, Anchors anchors, glm::vec2 size, glm::vec2 position, Color color) {
        AddWidget(parent, "Square", anchors, size, position).AddComponent<Image>().color = color;
    }

    Bitmap draw() {
        RenderTexture target({480, 270});
        drawer.Draw(renderer, target.Size(), &target, true);
        return target.ReadPixels();
    }
    // Bitmap rows count from the top, so the row is flipped: yFromBottom 0 is the last row. The
    // bytes are widened to int so that tests can subtract them without wrapping.
    static glm::ivec4 at(const Bitmap& shot, int x, int yFromBottom) {
        return glm::ivec4{glm::make_vec4(shot.At(x, shot.height - 1 - yFromBottom))};
    }
    /// The most green pixels in any one column of the left or right half: how tall that bar looks.
    static int greenHeight(const Bitmap& shot, bool rightHalf) {
        // Taking the tallest column makes the result independent of where the bar lands when the
        // camera moves or turns.
        int tallest = 0;
        for (int x = rightHalf ? shot.width / 2 : 0; x < (rightHalf ? shot.width : shot.width / 2); ++x) {
            int count = 0;
            for (int y = 0; y < shot.height; ++y)
                count += at(shot, x, y).g > 200 && at(shot, x, y).r < 50 ? 1 : 0;
            tallest = std::max(tallest, count);
        }
        return tallest;
    }
    /// How many pixels of a row, from column `from` up to `to`, are part way between dark and full in `channel`:
    /// how soft the edges there are. Drawn sharp, the squares have none.
    static int softPixels(const Bitmap& shot, int yFromBottom, int channel, int from, int to) {
        int count = 0;
        for (int x = from; x < to; ++x) {
            int value = at(shot, x, yFromBottom)[channel];
            // The margin of 8 at each end lets tiny rounding differences count as sharp.
            count += value > 8 && value < 247 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(CameraTest, PerspectiveViewGrowsAsItNearsAndLeansTheSidesApart) {
    overlay.SetEnabled(false);
    main.orthographic = false;
    main.position = {0, 0, -fittedDistance};
    auto fitted = draw();
    EXPECT_EQ(at(fitted, 240, 135), (glm::ivec4{255, 0, 0, 255})) << "the middle of the canvas";
    // Column 270 lies just outside the square, which ends at 264. At half the distance the square
    // is 100 pixels wide, columns 190 to 289, and the same column turns red.
    EXPECT_EQ(at(fitted, 240 + 30, 135).r, 0) << "the square is 50 pixels wide at this distance";
    EXPECT_EQ(greenHeight(fitted, false), 220) << "square on, the bars as tall as drawn";
    EXPECT_EQ(greenHeight(fitted, true), 220);

    main.position.z = -fittedDistance / 2;
    auto near = draw();
    EXPECT_EQ(at(near, 240 + 30, 135).r, 255) << "twice as near, twice as large";

    main.position.z = -fittedDistance;
    main.rotation = {0, 8, 0};
    // Turned by 8°, the right bar lies about 860 × sin 8° + 935 × cos 8° = 1046 units deep instead
    // of 935, so it shrinks from 220 pixels to just under 200.
    EXPECT_LT(greenHeight(draw(), true), 210) << "turned, the far bar looks shorter";
    main.orthographic = true;
    EXPECT_EQ(greenHeight(draw(), true), 220) << "without perspective it keeps its height";

    main.orthographic = false;
    // The canvas is 10 units too close for this near plane, so it is cut away and only the
    // background is left.
    main.nearClipPlane = fittedDistance + 10;
    main.rotation = {};
    EXPECT_EQ(at(draw(), 240, 135), (glm::ivec4{0, 0, 0, 255})) << "the canvas lies before the near plane";
}

TEST_F(CameraTest, OverlayDrawsItsLayerOverTheBasePictureWithoutWipingIt) {
    // This is half the height in view: 540 units over 270 pixels, two units to a pixel, which
    // doubles the base camera's picture only.
    main.orthographicSize = 270;
    auto shot = draw();
    EXPECT_EQ(at(shot, 240, 135), (glm::ivec4{255, 0, 0, 255}));
    EXPECT_EQ(at(shot, 240 + 30, 135).r, 255) << "the base camera zooms in twice: its square is 100 pixels wide";
    EXPECT_EQ(at(shot, 25, 25), (glm::ivec4{0, 0, 255, 255})) << "the UI camera shows the canvas as it stands";

    overlay.SetEnabled(false);
    shot = draw();
    EXPECT_EQ(at(shot, 25, 25), (glm::ivec4{0, 0, 0, 255})) << "the base camera leaves the UI layer out";

    overlay.SetEnabled(true);
    overlay.clearFlags = CameraClear::Color;
    overlay.backgroundColor = {1, 1, 1, 1};
    shot = draw();
    EXPECT_EQ(at(shot, 240, 135), (glm::ivec4{255, 255, 255, 255})) << "an overlay that clears hides the base";

    // The roles are swapped: the UI camera is now the base and clears to white, while the other is
    // an overlay that no stack lists.
    main.overlay = true;
    overlay.overlay = false;
    main.stack.clear();
    shot = draw();
    EXPECT_EQ(at(shot, 240, 135), (glm::ivec4{255, 255, 255, 255})) << "an overlay outside any stack draws nothing";
    EXPECT_EQ(at(shot, 25, 25), (glm::ivec4{0, 0, 255, 255}));
}

TEST_F(CameraTest, ViewportBoxesTheCameraAndPointersFollowItsView) {
    // The box covers the middle half of the height, about rows 68 to 202, so row 10 lies below it
    // and row 135 inside.
    main.viewport = {{0, 0.25f}, {1, 0.75f}};
    auto shot = draw();
    EXPECT_EQ(at(shot, 240, 10), (glm::ivec4{0, 0, 0, 255})) << "below the box";
    EXPECT_EQ(at(shot, 240, 135), (glm::ivec4{255, 0, 0, 255}));

    main.viewport = {{0, 0}, {1, 1}};
    main.position = {300, 0, -10};
    drawer.Collect(renderer);
    auto* red = scene.Children()[0]->GetComponent<Image>();
    // Raycast takes canvas units, not pixels. With the camera 300 units to the right, the square
    // spans x from 560 to 760, so 660 hits it and 960 misses.
    EXPECT_EQ(drawer.Raycast({960 - 300, 540}), red) << "a camera moved right shows the square left of the middle";
    EXPECT_EQ(drawer.Raycast({960, 540}), nullptr);
    EXPECT_EQ(drawer.Raycast({150, 150}), ui.Children()[0]->GetComponent<Image>()) << "the UI does not move";
    overlay.SetEnabled(false);
    // The hit list is collected again so that the disabled camera is taken into account.
    drawer.Collect(renderer);
    EXPECT_EQ(drawer.Raycast({150, 150}), ui.Children()[0]->GetComponent<Image>())
        << "switched off, the UI camera still passes the pointer to what it would show";
}

TEST_F(CameraTest, DepthOfFieldBlursByTheSetApertureAndKeepsTheFocusSharp) {
    overlay.SetEnabled(false);
    RenderTexture sharp({480, 270});
    // Drawn into a texture that stays alive, because its colours are blurred below to make the
    // reference picture.
    drawer.Draw(renderer, sharp.Size(), &sharp, true);
    auto baseline = sharp.ReadPixels();

    // The camera stands 10 units from the canvases.
    drawer.depthOfField = {.active = true, .focusDistance = 10, .aperture = 40};
    auto focused = draw();
    for (int x = 200; x < 280; ++x)
        EXPECT_LE(glm::abs(at(focused, x, 135).r - at(baseline, x, 135).r), 1) << "in focus, column " << x;

    // Nearer than half the distance is as far out of focus as it gets: the whole aperture, 10 of 270 pixels.
    drawer.depthOfField.focusDistance = 1000;
    auto blurred = draw();
    RenderTexture expected(sharp.Size());
    // The aperture is in canvas units: 40 of 1080 is 10 of the texture's 270 pixels.
    Blur(renderer, sharp.Color(), expected, 10);
    auto reference = expected.ReadPixels();
    for (int x = 200; x < 280; ++x)
        EXPECT_NEAR(at(blurred, x, 135).r, at(reference, x, 135).r, 3) << "out of focus, column " << x;
    // Only red is looked at, so the green bar in the same columns does not count.
    EXPECT_GT(softPixels(blurred, 135, 0, 0, 240), 8) << "the square's left edge fades over many pixels";

    // The columns straddle the square's right edge at 265, where sharp and blurred pictures
    // differ. Half out of focus means the average of the two, not a blur of half the width.
    drawer.depthOfField.focusDistance = 5;
    auto half = draw();
    for (int x : {262, 265, 268})
        EXPECT_NEAR(at(half, x, 135).r, (at(baseline, x, 135).r + at(reference, x, 135).r) / 2, 3)
            << "twice the focus distance lies half way out of focus, column " << x;

    drawer.depthOfField.active = false;
    EXPECT_EQ(draw().pixels, baseline.pixels) << "switched off, the lens leaves no trace";
}

TEST_F(CameraTest, DepthOfFieldHoldsCanvasesFromItsSortOrderSharpOverTheBlurredOnes) {
    // The UI canvas has sort order 0 and the scene −1000, so a limit of 0 keeps just the UI sharp.
    // A limit of 1 leaves both below it.
    drawer.depthOfField = {.active = true, .focusDistance = 1000, .aperture = 40, .inFocusFromSortOrder = 0};
    auto shot = draw();
    EXPECT_EQ(softPixels(shot, 25, 2, 0, 240), 0) << "the UI canvas stands in focus";
    EXPECT_EQ(at(shot, 49, 25), (glm::ivec4{0, 0, 255, 255}));
    EXPECT_GT(softPixels(shot, 135, 0, 240, 480), 8) << "the scene's square behind it is blurred";

    drawer.depthOfField.inFocusFromSortOrder = 1;
    EXPECT_GT(softPixels(draw(), 25, 2, 0, 240), 8) << "below the order, the UI blurs as well";
}

TEST_F(CameraTest, DepthOfFieldFollowsTheDistanceAcrossATurnedView) {
    overlay.SetEnabled(false);
    main.orthographic = false;
    // Far enough back that both bars stay in view as it turns.
    main.position = {0, 0, -3 * fittedDistance};
    main.rotation = {0, 25, 0};
    // Focused on the middle of the left bar.
    glm::vec3 leftBar{-860, 0, 0};
    // The focus distance is the depth along the view direction, not the straight line to the bar,
    // hence the dot product. At 25° the left bar is about 2180 units deep and the right one about
    // 2906, so no single distance fits both.
    drawer.depthOfField = {
        .active = true, .focusDistance = glm::dot(leftBar - main.position, main.Forward()), .aperture = 60};
    auto shot = draw();
    // Turned so, the left bar stands near the left edge, the right one before the middle.
    EXPECT_EQ(softPixels(shot, 135, 1, 0, 100), 0) << "the bar in focus keeps its edges";
    // The right bar appears near column 207, so this range holds both its edges.
    EXPECT_GT(softPixels(shot, 135, 1, 150, 240), 8) << "the bar further off is soft";
}

TEST_F(CameraTest, SceneFileSetsTheViewportTheCameraDrawsInto) {
    main.SetEnabled(false);
    overlay.SetEnabled(false);
    auto& loaded = Loader::InstantiateText(R"(<Node name="RightCamera">
  <Camera viewport="0.5,0,0.5,1" cullingMask="256" backgroundColor="1,1,1,1"/>
</Node>)",
                                           "Scenes/Right.xml");
    RunFrames();
    auto& camera = *loaded.GetComponent<Camera>();
    // The file gives x, y, width and height, while Rect holds two corners: 0.5,0,0.5,1 becomes
    // (0.5, 0) to (1, 1).
    EXPECT_EQ(camera.viewport, (Rect{{0.5f, 0}, {1, 1}}));
    auto shot = draw();
    EXPECT_EQ(at(shot, 120, 135), (glm::ivec4{0, 0, 0, 255})) << "the left half is left alone";
    // The view is centred on column 360, so column 250 shows canvas x = (250 − 360) × 4 = −440,
    // empty space between the left bar and the square.
    EXPECT_EQ(at(shot, 250, 135), (glm::ivec4{255, 255, 255, 255})) << "the camera clears its half";
    EXPECT_EQ(at(shot, 360, 135), (glm::ivec4{255, 0, 0, 255})) << "and shows the canvas's middle in the middle of it";

    // A negative width is refused while loading, before any camera could draw with it.
    EXPECT_THROW(Loader::InstantiateText(R"(<Node><Camera viewport="0,0,-1,1"/></Node>)", "Scenes/Wrong.xml"),
                 AssetError);
}

} // namespace
} // namespace engine
