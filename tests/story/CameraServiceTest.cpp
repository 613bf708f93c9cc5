#include "story/camera/QKCameraManager.h"

#include "engine/EngineTest.h"
#include "engine/scene/GameObject.h"

using Camera = EngineTest;

TEST(CameraZoom, MapsZoomToSizeAndFieldOfViewWithinItsBounds) {
    EXPECT_NEAR(QKCameraManager::OrthographicSizeForZoom(1.5f, 540), 5.4f, 1e-4f);
    EXPECT_FLOAT_EQ(QKCameraManager::OrthographicSizeForZoom(-1, 540), 540);
    EXPECT_FLOAT_EQ(QKCameraManager::FieldOfViewForZoom(1, 60), 5);
    EXPECT_FLOAT_EQ(QKCameraManager::ZoomForFieldOfView(30, 5), 0.99f);
    EXPECT_FLOAT_EQ(QKCameraManager::ZoomForOrthographicSize(270, 540), 0.5f);
}

TEST(CameraViewport, KeepsSixteenByNineAndCapsWideWindows) {
    for (auto [aspect, expected] : {std::pair{4.f / 3.f, glm::vec4(0, 0.125f, 1, 0.75f)},
                                    {16.f / 9.f, glm::vec4(0, 0, 1, 1)},
                                    {2.f, glm::vec4(0, 0, 1, 1)},
                                    {4.36f, glm::vec4(0.25f, 0, 0.5f, 1)}}) {
        auto viewport = QKCameraManager::FitViewport(aspect);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(viewport[i], expected[i], 1e-5f) << aspect;
    }
}

TEST_F(Camera, ASetFinishesTheRunningTweenAndProjectionKeepsTheZoom) {
    QKCameraManager camera;
    auto zooming = camera.ChangeZoom(0.5f, 1, {});
    RunFrames(10);
    EXPECT_FALSE(zooming.IsDone());
    auto now = camera.ChangeZoom(0.25f, 0, {});
    EXPECT_TRUE(now.IsDone());
    RunFrames(1);
    EXPECT_TRUE(zooming.IsDone());
    EXPECT_FLOAT_EQ(camera.View().orthographicSize, 0.75f * 540);

    camera.SetOrthographic(false);
    EXPECT_FLOAT_EQ(camera.Zoom(), 0.25f);
    EXPECT_FLOAT_EQ(camera.View().fieldOfView, 5 + 55 * 0.75f);

    auto moving = camera.ChangeOffset({10, 0, 0}, 0.5f, {});
    EXPECT_EQ(camera.Offset(), glm::vec3(10, 0, 0)) << "the target is stored at once";
    RunFrames(40);
    EXPECT_TRUE(moving.IsDone());
    EXPECT_EQ(camera.View().position, glm::vec3(10, 0, -10));
}

TEST_F(Camera, AThumbnailLeavesTheUIAsItWas) {
    QKCameraManager camera({.hideUIInThumbnails = true});
    camera.SetRenderUI(false);
    bool drawnWithUI = true;
    camera.CaptureThumbnail([&](const CameraView& view) { drawnWithUI = view.renderUI; });
    EXPECT_FALSE(drawnWithUI);
    EXPECT_FALSE(camera.RenderUI()) << "a UI the player hid stays hidden";
    camera.SetRenderUI(true);
    camera.CaptureThumbnail([&](const CameraView& view) { drawnWithUI = view.renderUI; });
    EXPECT_FALSE(drawnWithUI);
    EXPECT_TRUE(camera.RenderUI());
}

TEST_F(Camera, KeepsItsStateInTheGameMapAndResetsWithoutOne) {
    QKCameraManager camera;
    camera.SetOffset({1, 2, 0});
    camera.SetZoom(0.3f);
    camera.SetOrthographic(false);
    camera.SetLookMode(true, {4, 3}, {1, 1}, true);
    novel::GameStateMap map;
    camera.SaveServiceState(map);
    novel::GameStateMap read;
    read.FromJson(novel::Json::parse(map.ToJson().dump()));

    QKCameraManager restored;
    auto loaded = restored.LoadServiceState(read);
    EXPECT_EQ(restored.Offset(), glm::vec3(1, 2, 0));
    EXPECT_FLOAT_EQ(restored.Zoom(), 0.3f);
    EXPECT_FALSE(restored.Orthographic());
    EXPECT_TRUE(restored.LookMode().enabled && restored.LookMode().gravity);

    auto reset = restored.LoadServiceState(novel::GameStateMap{});
    EXPECT_EQ(restored.Offset(), glm::vec3(0));
    EXPECT_TRUE(restored.Orthographic());
    EXPECT_FALSE(restored.LookMode().enabled);

    novel::SettingsStateMap settings;
    restored.SetQualityLevel(2);
    restored.SaveServiceState(settings);
    QKCameraManager other;
    auto quality = other.LoadServiceState(settings);
    EXPECT_EQ(other.QualityLevel(), 2);
}

TEST_F(Camera, TheSceneLayerMovesTurnsAndScalesAgainstTheCamera) {
    QKCameraManager camera;
    auto& layer = engine::GameObject::Create("Scene");
    camera.sceneLayer = [&layer] { return &layer; };
    auto started = camera.InitializeService();
    camera.SetOffset({100, -50, 0});
    camera.SetZoom(0.5f);
    camera.SetRotation({0, 0, 10});
    RunFrames(1);
    EXPECT_EQ(layer.GetTransform().localPosition, (glm::vec2{-200, 100}));
    EXPECT_EQ(layer.GetTransform().localScale, (glm::vec2{2, 2}));
    EXPECT_EQ(layer.GetTransform().localRotation, -10);
    camera.ResetMainCamera();
    RunFrames(1);
    EXPECT_EQ(layer.GetTransform().localPosition, (glm::vec2{0, 0}));
    EXPECT_EQ(layer.GetTransform().localScale, (glm::vec2{1, 1}));
}
