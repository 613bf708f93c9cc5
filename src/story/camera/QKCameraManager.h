#pragma once

#include "novel/services/Presentation.h"
#include "novel/services/Service.h"
#include "novel/state/StateMap.h"

#include "engine/async/Scheduler.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasDrawer;
class GameObject;
struct PostProcessProfile;
} // namespace engine

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

/// What the renderer reads of the main camera each frame: where its look container stands, how it projects, which
/// part of the window it fills and whether the UI is drawn over it.
struct CameraView {
    glm::vec3 position{0, 0, -10};
    /// Euler angles in degrees.
    glm::vec3 rotation{0};
    bool orthographic = true;
    float orthographicSize = 540;
    float fieldOfView = 60;
    /// Normalised x, y, width, height within the window.
    glm::vec4 viewport{0, 0, 1, 1};
    bool renderUI = true;
    /// What shows where nothing is drawn.
    glm::vec4 backgroundColor{0.09803922f, 0.09803922f, 0.09803922f, 1};
};

/// The game's camera service: it moves, turns and zooms the main camera at once or through tweens, fits it to
/// 16:9, hides the UI on request and keeps its state in the settings and game maps.
class QKCameraManager : public novel::IService,
                        public novel::ISettingsStatefulService,
                        public novel::IGameStatefulService,
                        public novel::ICameraMover {
public:
    struct Configuration {
        glm::vec3 initialPosition{0, 0, -10};
        /// The design height the orthographic size covers half of.
        float sceneHeight = 1080;
        bool hideUIInThumbnails = false;
    };
    struct LookState {
        bool enabled = false;
        bool gravity = false;
        glm::vec2 zone{0};
        glm::vec2 speed{0};
    };
    struct Settings {
        static constexpr std::string_view StateKey = "QKCameraManager.Settings";
        int QualityLevel = -1;
    };
    struct GameState {
        static constexpr std::string_view StateKey = "QKCameraManager.GameState";
        glm::vec3 Offset{0};
        glm::vec3 Rotation{0};
        float Zoom = 0;
        bool Orthographic = true;
        LookState LookMode;
        bool RenderUI = true;
    };

    QKCameraManager();
    explicit QKCameraManager(Configuration configuration);

    engine::Task<> InitializeService() override;
    void ResetService() override;
    void SaveServiceState(novel::SettingsStateMap& map) override;
    engine::Task<> LoadServiceState(const novel::SettingsStateMap& map) override;
    void SaveServiceState(novel::GameStateMap& map) override;
    engine::Task<> LoadServiceState(const novel::GameStateMap& map) override;

    const CameraView& View() const { return view; }
    glm::vec3 Offset() const { return offset; }
    glm::vec3 Rotation() const { return rotation; }
    float Zoom() const { return zoom; }
    /// Finish the running tween of that kind, then set and apply at once.
    void SetOffset(glm::vec3 value);
    void SetRotation(glm::vec3 value);
    void SetZoom(float value);
    bool Orthographic() const { return view.orthographic; }
    /// Re-applies the stored zoom to the new projection.
    void SetOrthographic(bool value);
    bool RenderUI() const { return view.renderUI; }
    void SetRenderUI(bool value) { view.renderUI = value; }
    int QualityLevel() const { return qualityLevel; }
    void SetQualityLevel(int level) { qualityLevel = level; }
    const LookState& LookMode() const { return look; }
    void SetLookMode(bool enabled, glm::vec2 zone, glm::vec2 speed, bool gravity);
    void ResetMainCamera();

    engine::Task<> ChangeOffset(glm::vec3 target, float duration, engine::CancellationToken token) override;
    engine::Task<> ChangeRotation(glm::vec3 target, float duration, engine::CancellationToken token) override;
    engine::Task<> ChangeZoom(float target, float duration, engine::CancellationToken token) override;

    /// Draws the view once through `render` (into the thumbnail target). With UI hidden in thumbnails, the UI is
    /// off while it draws and then back as it was.
    void CaptureThumbnail(const std::function<void(const CameraView&)>& render);

    /// Fits the window to the 16:9 design: narrower windows get bands above and below, windows wider than 2.18 at
    /// the sides.
    static glm::vec4 FitViewport(float windowAspect);
    static float OrthographicSizeForZoom(float zoom, float initialSize);
    static float ZoomForOrthographicSize(float size, float initialSize);
    static float FieldOfViewForZoom(float zoom, float initialFieldOfView);
    static float ZoomForFieldOfView(float fieldOfView, float initialFieldOfView);

    /// Reaches the window's clear at the next frame drawn.
    void SetBackgroundColor(glm::vec4 color);
    /// Where the background colour is cleared: the window's canvases, once the service starts in a game loop.
    void SetClearTarget(engine::CanvasDrawer* canvases);
    /// The effects over the main camera's picture: the window's, once the service starts in a game loop. Null where
    /// nothing draws them.
    engine::PostProcessProfile* PostProcessVolume() const { return postProcessVolume; }
    void SetPostProcessVolume(engine::PostProcessProfile* volume) { postProcessVolume = volume; }

    /// What the main camera films: the layer of backgrounds and characters, which moves, turns and scales against
    /// the camera each frame; the panels stay where they are, as if drawn by a camera of their own over it. Null
    /// while there is no such layer.
    std::function<engine::GameObject*()> sceneLayer;
    /// Puts the scene layer where the camera's view shows it.
    void ApplyToScene();

    /// Refits the view when the window's shape changes.
    void SetWindowAspect(float aspect) { view.viewport = FitViewport(aspect); }

private:
    void applyZoom(float value);
    float currentZoom() const;

    Configuration configuration;
    CameraView view;
    engine::CanvasDrawer* clearTarget = nullptr;
    glm::vec3 offset{0};
    glm::vec3 rotation{0};
    float zoom = 0;
    float initialOrthographicSize;
    float initialFieldOfView = 60;
    LookState look;
    int qualityLevel = 0;
    engine::Tween offsetTween, rotationTween, zoomTween;
    engine::PostProcessProfile* postProcessVolume = nullptr;
    engine::PhaseHook follow;
};
