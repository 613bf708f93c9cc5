#pragma once

#include "story/camera/CameraLookController.h"

#include "novel/services/Presentation.h"
#include "novel/services/Service.h"
#include "novel/state/StateMap.h"

#include "engine/Delegate.h"
#include "engine/async/Scheduler.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasDrawer;
class GameObject;
class Renderer;
class RenderTexture;
struct PostProcessProfile;
} // namespace engine
class QKInputManager;
class QKUIManager;

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The game's camera service. It owns a default main camera and a UI camera drawn over it, adopts the cameras a
/// scene brings ("SceneLookContainer" and "UICamera" among its roots), fits the main camera to 16:9, moves, turns
/// and zooms it at once or through tweens, lets the player look around through the look controller, hides the UI
/// on request, takes thumbnails and keeps its state in the settings and game maps.
class QKCameraManager : public novel::IService,
                        public novel::ISettingsStatefulService,
                        public novel::IGameStatefulService,
                        public novel::ICameraMover {
public:
    static constexpr glm::vec2 DesiredScreenSize{1920, 1080};

    struct Configuration {
        /// Where the look containers stand: far enough back that a 60° view spans the design height as the
        /// orthographic view does, so that a change of projection keeps the picture.
        glm::vec3 initialPosition{0, 0, -935.30743f};
        /// The design height the orthographic size covers half of.
        float sceneHeight = 1080;
        bool useUICamera = true;
        glm::ivec2 thumbnailResolution{320, 180};
        bool hideUIInThumbnails = false;
        /// The layer the main camera films alone, when `overrideObjectsLayer`: where the actors are drawn.
        bool overrideObjectsLayer = true;
        int objectsLayer = 8;
        /// The layer of the panels.
        int uiLayer = 0;
        /// Whether a camera of the scene's own is orthographic, when scenes bring their main camera: what a reset
        /// returns to. None means the default camera's projection.
        std::optional<bool> mainCameraTemplateOrthographic;
    };
    using LookState = CameraLookController::State;
    /// One behaviour on a camera's object and whether it is on.
    struct CameraComponentState {
        std::string typeName;
        bool enabled = true;
        friend bool operator==(const CameraComponentState&, const CameraComponentState&) = default;
    };
    struct Settings {
        static constexpr std::string_view StateKey = "QKCameraManager.Settings";
        int QualityLevel = -1;
    };
    struct GameState {
        static constexpr std::string_view StateKey = "QKCameraManager.GameState";
        glm::vec3 Offset{0};
        /// Euler angles in degrees.
        glm::vec3 Rotation{0};
        float Zoom = 0;
        bool Orthographic = true;
        LookState LookMode;
        std::vector<CameraComponentState> CameraComponents;
        bool RenderUI = true;
    };

    QKCameraManager();
    explicit QKCameraManager(Configuration configuration, QKInputManager* input = nullptr);
    ~QKCameraManager() override;

    const Configuration& GetConfiguration() const { return configuration; }

    engine::Task<> InitializeService() override;
    void ResetService() override;
    void DestroyService() override;
    void SaveServiceState(novel::SettingsStateMap& map) override;
    engine::Task<> LoadServiceState(const novel::SettingsStateMap& map) override;
    void SaveServiceState(novel::GameStateMap& map) override;
    engine::Task<> LoadServiceState(const novel::GameStateMap& map) override;

    /// The scene's main camera while it has one, else the default; null before start-up.
    engine::Camera* Camera() const;
    /// The default UI camera; a scene's own is never answered.
    engine::Camera* UICamera() const { return defaultUICamera.Get(); }
    CameraLookController* LookController() const { return lookController.get(); }

    glm::vec3 Offset() const { return offset; }
    glm::vec3 Rotation() const { return rotation; }
    float Zoom() const { return zoom; }
    /// Finish the running tween of that kind, then set and apply at once.
    void SetOffset(glm::vec3 value);
    void SetRotation(glm::vec3 value);
    void SetZoom(float value);
    bool Orthographic() const;
    /// Re-applies the stored zoom to the new projection.
    void SetOrthographic(bool value);
    /// With a UI camera, whether it draws; without, whether the main camera films the UI layer.
    bool RenderUI() const;
    void SetRenderUI(bool value);
    int QualityLevel() const { return qualityLevel; }
    void SetQualityLevel(int level) { qualityLevel = level; }
    LookState LookMode() const;
    void SetLookMode(bool enabled, glm::vec2 zone, glm::vec2 speed, bool gravity);
    void ResetMainCamera();

    engine::Task<> ChangeOffset(glm::vec3 target, float duration, engine::CancellationToken token) override;
    engine::Task<> ChangeRotation(glm::vec3 target, float duration, engine::CancellationToken token) override;
    engine::Task<> ChangeZoom(float target, float duration, engine::CancellationToken token) override;
    engine::Task<> ChangeOrthographic(bool value) override;
    engine::Task<> ChangeLookMode(bool enabled, glm::vec2 zone, glm::vec2 speed, bool gravity) override;
    void CompleteOffsetTween() { offsetTween.Complete(); }
    void CompleteRotationTween() { rotationTween.Complete(); }
    void CompleteZoomTween() { zoomTween.Complete(); }

    /// The main camera's world pose, taken from the initial position of the look containers.
    void SetCameraOffset(glm::vec3 value);
    glm::vec3 GetCameraOffset() const;
    /// Euler angles in degrees.
    void SetCameraRotation(glm::vec3 degrees);
    glm::vec3 GetCameraRotation() const;
    void SetCameraZoom(float value);
    float GetCameraZoom() const;

    /// Finds the cameras of the active scene, puts the look container back at its initial position, binds a new
    /// look controller and rebuilds the stack; runs at start-up and after every scene load.
    void TrySetupSceneCameras();
    /// The scene's UI camera, then the default one, over the main camera.
    void SetCameraStack();

    /// One entry per component on the camera's object, in order, but its transform.
    static std::vector<CameraComponentState> GetComponentState(const engine::Camera& camera);
    /// Switches each named component on or off as recorded; names the camera lacks are skipped.
    static void ApplyComponentState(engine::Camera& camera, const std::vector<CameraComponentState>& state);

    /// What the main camera and, while the UI shows, the UI camera see now, drawn into the thumbnail target and
    /// read back. Panels that hide in thumbnails are left out; with UI hidden in thumbnails, the UI is off while
    /// it draws and then back as it was. Null outside a game loop.
    std::shared_ptr<engine::Texture> CaptureThumbnail();
    /// The same, drawn through `renderer` and `canvases`.
    std::shared_ptr<engine::Texture> CaptureThumbnail(engine::Renderer& renderer, engine::CanvasDrawer& canvases);
    /// Where the panels come from that a thumbnail may leave out.
    void SetUIManager(QKUIManager* panels) { uiManager = panels; }

    static float OrthographicSizeForZoom(float zoom, float initialSize);
    static float ZoomForOrthographicSize(float size, float initialSize);
    static float FieldOfViewForZoom(float zoom, float initialFieldOfView);
    static float ZoomForFieldOfView(float fieldOfView, float initialFieldOfView);

    /// The main camera's background colour.
    void SetBackgroundColor(glm::vec4 color);
    /// The effects over the main camera's picture: the window's, once the service starts in a game loop. Null where
    /// nothing draws them.
    engine::PostProcessProfile* PostProcessVolume() const { return postProcessVolume; }
    void SetPostProcessVolume(engine::PostProcessProfile* volume) { postProcessVolume = volume; }

    /// The object whose canvas the main camera films: the layer of backgrounds and characters. Null while there
    /// is none.
    std::function<engine::GameObject*()> sceneLayer;

private:
    void lateUpdate();
    void fitToWindow(engine::Camera& camera);
    engine::Camera* sceneOrDefault() const;

    Configuration configuration;
    QKInputManager* inputManager;
    QKUIManager* uiManager = nullptr;
    engine::Handle<engine::GameObject> serviceObject;
    engine::Handle<engine::GameObject> defaultLookContainer;
    engine::Handle<engine::GameObject> sceneLookContainer;
    engine::Handle<engine::Camera> defaultMainCamera;
    engine::Handle<engine::Camera> defaultUICamera;
    engine::Handle<engine::Camera> sceneMainCamera;
    engine::Handle<engine::Camera> sceneUICamera;
    std::unique_ptr<CameraLookController> lookController;
    std::vector<CameraComponentState> initialComponentState;
    glm::vec3 offset{0};
    glm::vec3 rotation{0};
    float zoom = 0;
    float initialOrthoSize;
    float initialFOV = 60;
    int qualityLevel = 0;
    engine::Tween offsetTween, rotationTween, zoomTween;
    engine::PostProcessProfile* postProcessVolume = nullptr;
    /// Made at the first capture, since it needs the card.
    std::unique_ptr<engine::RenderTexture> thumbnailRenderTexture;
    engine::PhaseHook lookUpdate;
    engine::PhaseHook follow;
    engine::Subscription sceneLoaded;
};

void to_json(nlohmann::ordered_json& json, const QKCameraManager::Settings& settings);
void from_json(const nlohmann::ordered_json& json, QKCameraManager::Settings& settings);
void to_json(nlohmann::ordered_json& json, const QKCameraManager::GameState& state);
void from_json(const nlohmann::ordered_json& json, QKCameraManager::GameState& state);
