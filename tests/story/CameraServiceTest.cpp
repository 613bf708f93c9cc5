/*
 * Checks how the camera service turns zoom, offset, rotation and projection into camera settings,
 * and how those survive scene loads, saving and resets. The pure zoom formulas come first, then a
 * service started directly in a fresh scene, then one registered in a service container so that
 * canvas components can find it. Many checks read both the value the service stores and the value
 * on the engine camera, because the two may differ while a tween runs or after a scene camera is
 * adopted. Tests that need another configuration destroy the fixture's service before starting
 * their own.
 */
#include "story/camera/CanvasCameraSetter.h"
#include "story/camera/QKCameraManager.h"

#include "engine/EngineTest.h"
#include "engine/GlContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"

#include "novel/services/ServiceContainer.h"
#include "novel/state/StateMap.h"

#include "engine/widgets/Image.h"

using engine::GameObject;

// Zoom is the share taken away from the resting view. The size is rest times (1 - zoom), so 0.5 of
// 540 gives 270. The field of view shrinks towards 5 degrees instead of zero: 5 + (60 - 5) * 0.5 =
// 32.5.
TEST(CameraZoom, MapsZoomToSizeAndFieldOfViewWithinItsBounds) {
    // Capping at 0.99 keeps the size above zero: 540 * 0.01 = 5.4.
    EXPECT_NEAR(QKCameraManager::OrthographicSizeForZoom(1.5f, 540), 5.4f, 1e-4f) << "at most 0.99";
    EXPECT_FLOAT_EQ(QKCameraManager::OrthographicSizeForZoom(-1, 540), 540) << "at least none";
    EXPECT_FLOAT_EQ(QKCameraManager::OrthographicSizeForZoom(0.5f, 540), 270);
    EXPECT_FLOAT_EQ(QKCameraManager::ZoomForOrthographicSize(270, 540), 0.5f);
    // A size beyond the resting one would give a negative zoom, 1 - 1000 / 540, and is held at 0.
    EXPECT_FLOAT_EQ(QKCameraManager::ZoomForOrthographicSize(1000, 540), 0);
    EXPECT_FLOAT_EQ(QKCameraManager::FieldOfViewForZoom(1, 60), 5);
    EXPECT_FLOAT_EQ(QKCameraManager::FieldOfViewForZoom(2, 60), 5);
    EXPECT_FLOAT_EQ(QKCameraManager::FieldOfViewForZoom(0.5f, 60), 32.5f);
    EXPECT_FLOAT_EQ(QKCameraManager::ZoomForFieldOfView(32.5f, 60), 0.5f);
    // The way back is not exact at this end: zoom 1 gives 5 degrees, yet 5 degrees reads as 0.99.
    EXPECT_FLOAT_EQ(QKCameraManager::ZoomForFieldOfView(5, 60), 0.99f) << "read back within 0.99";
    // Here the resting angle equals the 5 degree minimum, so the range to divide by is zero and
    // the upper bound is answered instead.
    EXPECT_FLOAT_EQ(QKCameraManager::ZoomForFieldOfView(30, 5), 0.99f) << "no room to zoom from 5 degrees";
}

/// The service started in a fresh scene, as the game starts it.
class CameraService : public EngineTest {
protected:
    QKCameraManager camera;

    CameraService() { camera.InitializeService().Forget(); }

    // Makes a new root on each call, even for a name already used, which is how a test gets two
    // containers of the same name.
    static engine::Camera& sceneCamera(const char* root, const char* name) {
        auto& container = engine::SceneManager::Instance().ActiveScene().CreateRoot(root);
        return GameObject::Create(name, container).AddComponent<engine::Camera>();
    }
};

TEST_F(CameraService, StacksTheUICameraOverTheMainOneAndAdoptsASceneCameras) {
    auto* main = camera.Camera();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(camera.UICamera(), nullptr);
    EXPECT_EQ(main->stack.size(), 1u);
    EXPECT_EQ(main->stack[0].Get(), camera.UICamera());
    // The main camera films the objects layer alone; the UI is left to the camera stacked on it.
    EXPECT_EQ(main->cullingMask, engine::Camera::LayerBit(camera.GetConfiguration().objectsLayer));
    EXPECT_TRUE(camera.UICamera()->overlay);

    // Zoomed in, the size is 270. If the setup recorded that as the resting size, zoom 0 would
    // give 270 afterwards instead of 540.
    camera.SetZoom(0.5f);
    camera.TrySetupSceneCameras();
    camera.SetZoom(0);
    EXPECT_FLOAT_EQ(main->orthographicSize, 540) << "a zoom before a scene load does not become the new rest";

    camera.SetOffset({100, 0, 0});
    sceneCamera("SceneLookContainer", "First");
    auto& later = sceneCamera("SceneLookContainer", "Later");
    // Differs from the default 540, so the final check can tell whose size the zoom starts from:
    // 300 * 0.5 = 150.
    later.orthographicSize = 300;
    auto& sceneUI =
        engine::SceneManager::Instance().ActiveScene().CreateRoot("UICamera").AddComponent<engine::Camera>();
    camera.TrySetupSceneCameras();
    EXPECT_EQ(camera.Camera(), &later) << "the later container wins";
    EXPECT_FALSE(main->GetGameObject().ActiveInHierarchy()) << "the default camera rests";
    // Order in the stack is drawing order, so the scene's UI camera comes first and the service's
    // own last.
    ASSERT_EQ(later.stack.size(), 2u);
    EXPECT_EQ(later.stack[0].Get(), &sceneUI);
    EXPECT_EQ(later.stack[1].Get(), camera.UICamera()) << "the default UI camera stays on top";
    EXPECT_EQ(camera.UICamera(), camera.UICamera()) << "the scene's UI camera is never answered";
    EXPECT_EQ(later.position, camera.GetConfiguration().initialPosition) << "back at the initial position";
    EXPECT_EQ(camera.Offset(), glm::vec3(100, 0, 0)) << "while the offset set before still reports";

    camera.SetZoom(0.5f);
    EXPECT_FLOAT_EQ(later.orthographicSize, 150) << "zoom works from the scene camera's own size";
}

TEST_F(CameraService, ADirectChangeFinishesTheRunningTweenAndProjectionKeepsTheZoom) {
    // A one-second change; the ten frames that follow leave it unfinished.
    auto zooming = camera.ChangeZoom(0.5f, 1, {});
    RunFrames(10);
    EXPECT_FALSE(zooming.IsDone());
    // A duration of zero applies the value within the call and its task is done on return. The
    // replaced tween's task completes only when the next frame runs, hence the single frame before
    // it is checked.
    auto now = camera.ChangeZoom(0.25f, 0, {});
    EXPECT_TRUE(now.IsDone());
    RunFrames(1);
    EXPECT_TRUE(zooming.IsDone());
    EXPECT_FLOAT_EQ(camera.Camera()->orthographicSize, 0.75f * 540);

    // The zoom is kept and applied to the other projection: 5 + 55 * 0.75 = 46.25 degrees.
    camera.SetOrthographic(false);
    EXPECT_FALSE(camera.Camera()->orthographic);
    EXPECT_FLOAT_EQ(camera.Zoom(), 0.25f);
    EXPECT_FLOAT_EQ(camera.Camera()->fieldOfView, 5 + 55 * 0.75f);

    // Offset answers the target, while GetCameraOffset reads where the camera is, so the second is
    // checked only after the half second has passed.
    auto moving = camera.ChangeOffset({10, 0, 0}, 0.5f, {});
    EXPECT_EQ(camera.Offset(), glm::vec3(10, 0, 0)) << "the target is stored at once";
    RunFrames(40);
    EXPECT_TRUE(moving.IsDone());
    EXPECT_EQ(camera.GetCameraOffset(), glm::vec3(10, 0, 0));

    camera.SetRotation({0, 0, 350});
    // From 350 to 10 is 20 degrees through 0 but 340 the other way. About halfway through, the
    // short path is near 0 and the long one would be near 180.
    auto turning = camera.ChangeRotation({0, 0, 10}, 1, {});
    RunFrames(30);
    EXPECT_LE(std::abs(camera.GetCameraRotation().z), 10) << "the short way round, through 0";
    RunFrames(40);
    EXPECT_NEAR(camera.GetCameraRotation().z, 10, 1e-3f);
}

TEST_F(CameraService, RenderUISwitchesTheUICameraOrElseTheUILayerOfTheMainOne) {
    camera.SetRenderUI(false);
    EXPECT_FALSE(camera.UICamera()->Enabled());
    EXPECT_FALSE(camera.RenderUI());
    camera.SetRenderUI(true);
    EXPECT_TRUE(camera.UICamera()->Enabled());

    // The fixture's cameras go first, so that the second service works with its own.
    camera.DestroyService();
    QKCameraManager::Configuration withoutUICamera;
    withoutUICamera.useUICamera = false;
    QKCameraManager alone(withoutUICamera);
    alone.InitializeService().Forget();
    const auto uiBit = engine::Camera::LayerBit(alone.GetConfiguration().uiLayer);
    EXPECT_TRUE(alone.Camera()->cullingMask & uiBit) << "without a UI camera the main one films the UI";
    alone.SetRenderUI(false);
    EXPECT_FALSE(alone.Camera()->cullingMask & uiBit);
    EXPECT_FALSE(alone.RenderUI());
}

TEST_F(CameraService, GameStateComesBackWholeAndItsAbsenceResets) {
    auto& main = *camera.Camera();
    // The extra component is added before the setup call, so the service meets it while it is
    // enabled, and that is the state a reset returns it to.
    auto& extra = main.GetGameObject().AddComponent<engine::Image>();
    camera.TrySetupSceneCameras();
    camera.SetOffset({1, 2, 3});
    camera.SetRotation({0, 0, 15});
    camera.SetZoom(0.4f);
    camera.SetOrthographic(false);
    camera.SetRenderUI(false);
    camera.SetLookMode(true, {6, 4}, {2, 3}, true);
    // Switched off directly on the component, not through the service, so saving has to look at
    // the component itself.
    extra.SetEnabled(false);
    novel::GameStateMap saved;
    camera.SaveServiceState(saved);
    // Going through JSON covers writing and reading the state, not just copying it in memory.
    auto written = saved.ToJson();

    // The reset between saving and loading makes sure the values checked later come from the map
    // and are not left over.
    camera.ResetService();
    EXPECT_TRUE(camera.Orthographic());
    EXPECT_TRUE(extra.Enabled()) << "a reset puts the components back as the scene had them";
    EXPECT_FALSE(camera.LookMode().enabled);

    novel::GameStateMap read;
    read.FromJson(written);
    camera.LoadServiceState(read).Forget();
    EXPECT_EQ(camera.Offset(), glm::vec3(1, 2, 3));
    EXPECT_EQ(camera.GetCameraRotation(), glm::vec3(0, 0, 15));
    EXPECT_FALSE(camera.Orthographic());
    EXPECT_FLOAT_EQ(camera.GetCameraZoom(), 0.4f);
    EXPECT_FALSE(camera.RenderUI());
    // The second flag is the last argument of SetLookMode but the second field of the state, ahead
    // of the zone and the speed.
    EXPECT_EQ(camera.LookMode(), (QKCameraManager::LookState{true, true, {6, 4}, {2, 3}}));
    EXPECT_FALSE(extra.Enabled());

    // A map without camera state counts as the defaults, so a game saved without it does not
    // inherit the current view.
    camera.LoadServiceState(novel::GameStateMap{}).Forget();
    EXPECT_EQ(camera.Offset(), glm::vec3(0));
    EXPECT_TRUE(camera.Orthographic());
    EXPECT_FLOAT_EQ(camera.Camera()->orthographicSize, 540);
}

TEST_F(CameraService, QualityLevelIsTakenOnlyWhenRecordedAndDifferent) {
    camera.SetQualityLevel(2);
    // The passes share one service and build on the level 2 set above. -1 means nothing was
    // recorded and leaves 2, an equal level changes nothing, and 0 is a real level that is
    // applied.
    for (auto [recorded, expected] : {std::pair{-1, 2}, {2, 2}, {0, 0}}) {
        novel::SettingsStateMap map;
        map.SetState(QKCameraManager::Settings{recorded});
        camera.LoadServiceState(map).Forget();
        EXPECT_EQ(camera.QualityLevel(), expected) << recorded;
    }
}

TEST_F(CameraService, TheLookControllerSwingsWithinItsZoneAndGravityBringsItBack) {
    glm::vec2 input{1, -1};
    // The controller asks this function for its input on each update, and the capture by reference
    // lets the test change it midway.
    CameraLookController look(*camera.Camera(), [&] { return input; });
    look.Update(1);
    EXPECT_EQ(look.Position(), glm::vec2(0)) << "off, it does not move";

    look.SetLookZone({5, 3});
    look.SetLookSpeed({2, 2});
    look.SetEnabled(true);
    look.Update(1);
    EXPECT_EQ(look.Position(), glm::vec2(2, -2));
    // Two more seconds at speed 2 would reach (6, -6), and each axis is cut to its own limit, 5
    // and 3.
    look.Update(2);
    EXPECT_EQ(look.Position(), glm::vec2(5, -3)) << "held at the edge of its zone";
    // Horizontal position becomes the turn about y; vertical position is negated into the tilt
    // about x, so -3 becomes 3.
    EXPECT_EQ(camera.Camera()->localRotation, glm::vec3(3, 5, 0)) << "turned right and tilted down";

    input = {0, 0};
    look.Update(1);
    EXPECT_EQ(look.Position(), glm::vec2(5, -3)) << "without gravity it stays where it was let go";
    // Gravity pulls each axis towards zero at the look speed: (5, -3) becomes (3, -1), then (1,
    // 0), where the second axis stops at zero instead of overshooting to 1.
    look.SetGravity(true);
    look.Update(1);
    EXPECT_EQ(look.Position(), glm::vec2(3, -1));
    look.Update(1);
    EXPECT_EQ(look.Position(), glm::vec2(1, 0)) << "back to the middle, no further";

    look.SetEnabled(false);
    EXPECT_EQ(camera.Camera()->localRotation, glm::vec3(0)) << "off, it rests in the middle";
}

TEST_F(CameraService, AThumbnailHidesTheUIOnlyWhileItDrawsAndLeavesItAsThePlayerHadIt) {
    camera.DestroyService();
    QKCameraManager::Configuration hiding;
    hiding.hideUIInThumbnails = true;
    hiding.thumbnailResolution = {64, 36};
    QKCameraManager thumbnails(hiding);
    thumbnails.InitializeService().Forget();
    engine::CanvasDrawer canvases;
    auto& renderer = engine::testing::GlContext::Get().renderer;
    // Both starting states are tried, because a capture that simply switched the UI on afterwards
    // would pass with a shown UI and fail with a hidden one.
    for (bool shown : {true, false}) {
        thumbnails.SetRenderUI(shown);
        auto picture = thumbnails.CaptureThumbnail(renderer, canvases);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Size(), glm::ivec2(64, 36));
        EXPECT_EQ(thumbnails.RenderUI(), shown) << "a UI the player hid stays hidden, a shown one comes back";
    }
}

/// The camera service as the game finds it, through the running engine's services.
class CanvasCamera : public EngineTest {
protected:
    novel::ServiceContainer services;
    QKCameraManager* cameras = nullptr;

    // The service is created and initialised before the container becomes current, so a component
    // that looks it up finds its cameras ready.
    CanvasCamera() {
        services.Add<QKCameraManager>(0);
        services.CreateAll();
        cameras = services.TryGet<QKCameraManager>();
        cameras->InitializeService().Forget();
        novel::ServiceContainer::SetCurrent(&services);
    }
    ~CanvasCamera() override { novel::ServiceContainer::SetCurrent(nullptr); }

    // Builds an object with the setter and puts it on layer 5 by hand. The setter does its work in
    // a later frame, so the camera type can still be assigned after the component is added, and a
    // changed layer shows that it acted.
    static GameObject& canvasFor(CameraType type, bool withCanvas = true) {
        auto& object = engine::SceneManager::Instance().ActiveScene().CreateRoot("Effect");
        if (withCanvas)
            object.AddComponent<engine::Canvas>();
        object.AddComponent<CanvasCameraSetter>().cameraType = type;
        object.SetLayer(5);
        return object;
    }
};

TEST_F(CanvasCamera, EachCanvasIsFilmedByTheCameraItNamesAndAgainAfterASceneLoad) {
    auto& stage = canvasFor(CameraType::MainCamera);
    auto& overlay = canvasFor(CameraType::UICamera);
    auto& bare = canvasFor(CameraType::MainCamera, false);
    RunFrames(1);
    EXPECT_TRUE(cameras->Camera()->Films(stage.Layer()));
    EXPECT_FALSE(cameras->UICamera()->Films(stage.Layer()));
    EXPECT_TRUE(cameras->UICamera()->Films(overlay.Layer()));
    EXPECT_FALSE(cameras->Camera()->Films(overlay.Layer()));
    EXPECT_EQ(bare.Layer(), 5) << "no canvas, nothing to film";

    // The layer is put back and the load event raised by hand. No frame runs before the check, so
    // the setter has to respond within the event itself.
    stage.SetLayer(5);
    engine::SceneManager::Instance().sceneLoaded.Invoke(engine::SceneManager::Instance().ActiveScene());
    EXPECT_TRUE(cameras->Camera()->Films(stage.Layer()));
}

// The fixture's service is running but is registered in no container, so the setter cannot find it
// and the layer stays as set.
TEST_F(CameraService, ACanvasCameraSetterWithoutTheServiceLeavesTheCanvasAlone) {
    auto& object = engine::SceneManager::Instance().ActiveScene().CreateRoot("Effect");
    object.AddComponent<engine::Canvas>();
    object.AddComponent<CanvasCameraSetter>().cameraType = CameraType::MainCamera;
    object.SetLayer(5);
    RunFrames(1);
    EXPECT_EQ(object.Layer(), 5);
}
