#include "EngineTest.h"
#include "GlContext.h"
#include "WidgetHelpers.h"

#include "engine/render/Camera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"

#include <glm/gtc/type_ptr.hpp>

#include <cmath>

namespace engine {
namespace {

using testing::AddWidget;

constexpr int sceneLayer = 8;
constexpr int uiLayer = 0;

/// A scene canvas on its own layer with a red square in the middle and a green bar up each side, a UI canvas
/// with a blue square in its lower left corner, and a base camera with a UI camera in its stack, as the game
/// sets them up.
class CameraTest : public EngineTest {
protected:
    Renderer& renderer = testing::GlContext::Get().renderer;
    CanvasDrawer drawer;
    GameObject& scene = canvas("Scene", sceneLayer, -1000);
    GameObject& ui = canvas("UI", uiLayer, 0);
    Camera& main = GameObject::Create("MainCamera").AddComponent<Camera>();
    Camera& overlay = GameObject::Create("UICamera").AddComponent<Camera>();
    /// Where a 60° view spans the canvas's height, as the orthographic view does.
    float fittedDistance = 540 / std::tan(glm::radians(30.0f));

    CameraTest() {
        RectTransform::SetCanvasSize({1920, 1080});
        square(scene, *Anchors::FromName("center"), {200, 200}, {}, {1, 0, 0, 1});
        square(scene, *Anchors::FromName("stretchLeft"), {100, -200}, {100, 0}, {0, 1, 0, 1});
        square(scene, *Anchors::FromName("stretchRight"), {100, -200}, {-100, 0}, {0, 1, 0, 1});
        square(ui, *Anchors::FromName("bottomLeft"), {200, 200}, {100, 100}, {0, 0, 1, 1});
        main.cullingMask = Camera::LayerBit(sceneLayer);
        main.backgroundColor = {0, 0, 0, 1};
        overlay.overlay = true;
        overlay.cullingMask = Camera::LayerBit(uiLayer);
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
    static glm::ivec4 at(const Bitmap& shot, int x, int yFromBottom) {
        return glm::ivec4{glm::make_vec4(shot.At(x, shot.height - 1 - yFromBottom))};
    }
    /// The most green pixels in any one column of the left or right half: how tall that bar looks.
    static int greenHeight(const Bitmap& shot, bool rightHalf) {
        int tallest = 0;
        for (int x = rightHalf ? shot.width / 2 : 0; x < (rightHalf ? shot.width : shot.width / 2); ++x) {
            int count = 0;
            for (int y = 0; y < shot.height; ++y)
                count += at(shot, x, y).g > 200 && at(shot, x, y).r < 50 ? 1 : 0;
            tallest = std::max(tallest, count);
        }
        return tallest;
    }
};

TEST_F(CameraTest, PerspectiveViewGrowsAsItNearsAndLeansTheSidesApart) {
    overlay.SetEnabled(false);
    main.orthographic = false;
    main.position = {0, 0, -fittedDistance};
    auto fitted = draw();
    EXPECT_EQ(at(fitted, 240, 135), (glm::ivec4{255, 0, 0, 255})) << "the middle of the canvas";
    EXPECT_EQ(at(fitted, 240 + 30, 135).r, 0) << "the square is 50 pixels wide at this distance";
    EXPECT_EQ(greenHeight(fitted, false), 220) << "square on, the bars as tall as drawn";
    EXPECT_EQ(greenHeight(fitted, true), 220);

    main.position.z = -fittedDistance / 2;
    auto near = draw();
    EXPECT_EQ(at(near, 240 + 30, 135).r, 255) << "twice as near, twice as large";

    main.position.z = -fittedDistance;
    main.rotation = {0, 8, 0};
    EXPECT_LT(greenHeight(draw(), true), 210) << "turned, the far bar looks shorter";
    main.orthographic = true;
    EXPECT_EQ(greenHeight(draw(), true), 220) << "without perspective it keeps its height";

    main.orthographic = false;
    main.nearClipPlane = fittedDistance + 10;
    main.rotation = {};
    EXPECT_EQ(at(draw(), 240, 135), (glm::ivec4{0, 0, 0, 255})) << "the canvas lies before the near plane";
}

TEST_F(CameraTest, OverlayDrawsItsLayerOverTheBasePictureWithoutWipingIt) {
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

    main.overlay = true;
    overlay.overlay = false;
    main.stack.clear();
    shot = draw();
    EXPECT_EQ(at(shot, 240, 135), (glm::ivec4{255, 255, 255, 255})) << "an overlay outside any stack draws nothing";
    EXPECT_EQ(at(shot, 25, 25), (glm::ivec4{0, 0, 255, 255}));
}

TEST_F(CameraTest, ViewportBoxesTheCameraAndPointersFollowItsView) {
    main.viewport = {{0, 0.25f}, {1, 0.75f}};
    auto shot = draw();
    EXPECT_EQ(at(shot, 240, 10), (glm::ivec4{0, 0, 0, 255})) << "below the box";
    EXPECT_EQ(at(shot, 240, 135), (glm::ivec4{255, 0, 0, 255}));

    main.viewport = {{0, 0}, {1, 1}};
    main.position = {300, 0, -10};
    drawer.Collect(renderer);
    auto* red = scene.Children()[0]->GetComponent<Image>();
    EXPECT_EQ(drawer.Raycast({960 - 300, 540}), red) << "a camera moved right shows the square left of the middle";
    EXPECT_EQ(drawer.Raycast({960, 540}), nullptr);
    EXPECT_EQ(drawer.Raycast({150, 150}), ui.Children()[0]->GetComponent<Image>()) << "the UI does not move";
    overlay.SetEnabled(false);
    drawer.Collect(renderer);
    EXPECT_EQ(drawer.Raycast({150, 150}), ui.Children()[0]->GetComponent<Image>())
        << "switched off, the UI camera still passes the pointer to what it would show";
}

} // namespace
} // namespace engine
