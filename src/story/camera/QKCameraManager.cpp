#include "story/camera/QKCameraManager.h"

#include "engine/host/GameLoop.h"
#include "engine/scene/GameObject.h"

#include <glm/trigonometric.hpp>

#include <algorithm>

namespace {

constexpr float designAspect = 16.f / 9.f;
constexpr float widestAspect = 2.18f;

nlohmann::ordered_json vector(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
nlohmann::ordered_json vector(glm::vec2 v) {
    return {v.x, v.y};
}
glm::vec3 vector3(const nlohmann::ordered_json& json) {
    return {json.at(0).get<float>(), json.at(1).get<float>(), json.at(2).get<float>()};
}
glm::vec2 vector2(const nlohmann::ordered_json& json) {
    return {json.at(0).get<float>(), json.at(1).get<float>()};
}

std::chrono::duration<double> seconds(float duration) {
    return std::chrono::duration<double>(duration);
}

} // namespace

void to_json(nlohmann::ordered_json& json, const QKCameraManager::Settings& settings) {
    json = {{"QualityLevel", settings.QualityLevel}};
}
void from_json(const nlohmann::ordered_json& json, QKCameraManager::Settings& settings) {
    settings.QualityLevel = json.value("QualityLevel", -1);
}
void to_json(nlohmann::ordered_json& json, const QKCameraManager::GameState& state) {
    json = {{"Offset", vector(state.Offset)},
            {"Rotation", vector(state.Rotation)},
            {"Zoom", state.Zoom},
            {"Orthographic", state.Orthographic},
            {"LookMode",
             {{"enabled", state.LookMode.enabled},
              {"gravity", state.LookMode.gravity},
              {"zone", vector(state.LookMode.zone)},
              {"speed", vector(state.LookMode.speed)}}},
            {"RenderUI", state.RenderUI}};
}
void from_json(const nlohmann::ordered_json& json, QKCameraManager::GameState& state) {
    state.Offset = vector3(json.at("Offset"));
    state.Rotation = vector3(json.at("Rotation"));
    state.Zoom = json.at("Zoom").get<float>();
    state.Orthographic = json.at("Orthographic").get<bool>();
    const auto& look = json.at("LookMode");
    state.LookMode = {look.at("enabled").get<bool>(), look.at("gravity").get<bool>(), vector2(look.at("zone")),
                      vector2(look.at("speed"))};
    state.RenderUI = json.at("RenderUI").get<bool>();
}

QKCameraManager::QKCameraManager() : QKCameraManager(Configuration{}) {}

QKCameraManager::QKCameraManager(Configuration configuration)
    : configuration(configuration), initialOrthographicSize(configuration.sceneHeight / 2) {
    view.position = configuration.initialPosition;
    view.orthographicSize = initialOrthographicSize;
}

engine::Task<> QKCameraManager::InitializeService() {
    view.position = configuration.initialPosition;
    if (auto loop = engine::GameLoop::Current()) {
        if (!postProcessVolume)
            postProcessVolume = &loop->GetScreen().postProcessing;
        if (!clearTarget)
            SetClearTarget(&loop->GetScreen().Canvases());
    }
    follow = engine::Scheduler::Instance().OnPhase(engine::Phase::LateUpdate, [this] { ApplyToScene(); });
    return engine::CompletedTask();
}

void QKCameraManager::ResetService() {
    look.enabled = false;
    SetOffset({0, 0, 0});
    SetRotation({0, 0, 0});
    SetZoom(0);
    SetOrthographic(true);
}

void QKCameraManager::ResetMainCamera() {
    SetOffset({0, 0, 0});
    SetRotation({0, 0, 0});
    SetZoom(0);
}

float QKCameraManager::OrthographicSizeForZoom(float zoom, float initialSize) {
    return (1 - std::clamp(zoom, 0.f, 0.99f)) * initialSize;
}

float QKCameraManager::ZoomForOrthographicSize(float size, float initialSize) {
    return std::clamp(1 - size / initialSize, 0.f, 0.99f);
}

float QKCameraManager::FieldOfViewForZoom(float zoom, float initialFieldOfView) {
    return 5 + (initialFieldOfView - 5) * std::clamp(1 - zoom, 0.f, 1.f);
}

float QKCameraManager::ZoomForFieldOfView(float fieldOfView, float initialFieldOfView) {
    auto fraction = initialFieldOfView == 5 ? 0.f : std::clamp((fieldOfView - 5) / (initialFieldOfView - 5), 0.f, 1.f);
    return std::clamp(1 - fraction, 0.f, 0.99f);
}

glm::vec4 QKCameraManager::FitViewport(float windowAspect) {
    if (windowAspect < designAspect) {
        auto height = windowAspect / designAspect;
        return {0, (1 - height) / 2, 1, height};
    }
    if (windowAspect >= widestAspect) {
        auto width = widestAspect / windowAspect;
        return {(1 - width) / 2, 0, width, 1};
    }
    return {0, 0, 1, 1};
}

void QKCameraManager::applyZoom(float value) {
    if (view.orthographic)
        view.orthographicSize = OrthographicSizeForZoom(value, initialOrthographicSize);
    else
        view.fieldOfView = FieldOfViewForZoom(value, initialFieldOfView);
}

float QKCameraManager::currentZoom() const {
    return view.orthographic ? ZoomForOrthographicSize(view.orthographicSize, initialOrthographicSize)
                             : ZoomForFieldOfView(view.fieldOfView, initialFieldOfView);
}

void QKCameraManager::SetOffset(glm::vec3 value) {
    offsetTween.Complete();
    offset = value;
    view.position = value + configuration.initialPosition;
}

void QKCameraManager::SetRotation(glm::vec3 value) {
    rotationTween.Complete();
    rotation = value;
    view.rotation = value;
}

void QKCameraManager::SetZoom(float value) {
    zoomTween.Complete();
    zoom = value;
    applyZoom(value);
}

void QKCameraManager::SetOrthographic(bool value) {
    view.orthographic = value;
    SetZoom(zoom);
}

void QKCameraManager::SetLookMode(bool enabled, glm::vec2 zone, glm::vec2 speed, bool gravity) {
    look.zone = zone;
    look.speed = speed;
    look.gravity = gravity;
    look.enabled = enabled;
}

namespace {

/// One change of the camera: the running tween of its kind ends first; no duration sets the value at once.
engine::Task<> runChange(engine::Tween& tween, float duration, engine::CancellationToken token,
                         std::function<void()> setNow, std::function<engine::Tween()> start) {
    tween.Complete();
    if (duration <= 0) {
        setNow();
        co_return;
    }
    tween = start();
    auto running = tween;
    auto registration = token.Register([running]() mutable { running.Kill(); });
    co_await running;
}

} // namespace

engine::Task<> QKCameraManager::ChangeOffset(glm::vec3 target, float duration, engine::CancellationToken token) {
    return runChange(
        offsetTween, duration, token, [this, target] { SetOffset(target); },
        [this, target, duration] {
            offset = target;
            return engine::Tweens::To<glm::vec3>(
                [this] { return view.position - configuration.initialPosition; },
                [this](glm::vec3 v) { view.position = v + configuration.initialPosition; }, target, seconds(duration));
        });
}

engine::Task<> QKCameraManager::ChangeRotation(glm::vec3 target, float duration, engine::CancellationToken token) {
    return runChange(
        rotationTween, duration, token, [this, target] { SetRotation(target); },
        [this, target, duration] {
            rotation = target;
            return engine::Tweens::To<glm::vec3>([this] { return view.rotation; },
                                                 [this](glm::vec3 v) { view.rotation = v; }, target, seconds(duration));
        });
}

engine::Task<> QKCameraManager::ChangeZoom(float target, float duration, engine::CancellationToken token) {
    return runChange(
        zoomTween, duration, token, [this, target] { SetZoom(target); },
        [this, target, duration] {
            zoom = target;
            std::function<float()> get = [this] { return currentZoom(); };
            std::function<void(float)> set = [this](float z) { applyZoom(z); };
            return engine::Tweens::To<float>(std::move(get), std::move(set), target, seconds(duration));
        });
}

void QKCameraManager::SetBackgroundColor(glm::vec4 color) {
    view.backgroundColor = color;
    if (clearTarget)
        clearTarget->clearColor = color;
}

void QKCameraManager::SetClearTarget(engine::CanvasDrawer* canvases) {
    clearTarget = canvases;
    SetBackgroundColor(view.backgroundColor);
}

void QKCameraManager::ApplyToScene() {
    auto layer = sceneLayer ? sceneLayer() : nullptr;
    if (!layer)
        return;
    // A camera that moves right shows the scene moving left; one that zooms in shows it larger.
    const float scale = view.orthographic ? initialOrthographicSize / std::max(view.orthographicSize, 1e-3f)
                                          : std::tan(glm::radians(initialFieldOfView / 2)) /
                                                std::tan(glm::radians(view.fieldOfView / 2));
    auto& transform = layer->GetTransform();
    const glm::vec3 moved = view.position - configuration.initialPosition;
    transform.localPosition = -glm::vec2(moved.x, moved.y) * scale;
    transform.localScale = {scale, scale};
    transform.localRotation = -view.rotation.z;
}

void QKCameraManager::CaptureThumbnail(const std::function<void(const CameraView&)>& render) {
    // The UI comes back as it was: a capture must not show a UI the player had hidden.
    auto renderedUI = view.renderUI;
    if (configuration.hideUIInThumbnails)
        view.renderUI = false;
    struct Restore {
        CameraView& view;
        bool renderUI;
        ~Restore() { view.renderUI = renderUI; }
    } restore{view, renderedUI};
    render(view);
}

void QKCameraManager::SaveServiceState(novel::SettingsStateMap& map) {
    map.SetState(Settings{qualityLevel});
}

engine::Task<> QKCameraManager::LoadServiceState(const novel::SettingsStateMap& map) {
    auto settings = map.GetState<Settings>();
    if (settings && settings->QualityLevel >= 0 && settings->QualityLevel != qualityLevel)
        qualityLevel = settings->QualityLevel;
    return engine::CompletedTask();
}

void QKCameraManager::SaveServiceState(novel::GameStateMap& map) {
    map.SetState(GameState{offset, rotation, zoom, view.orthographic, look, view.renderUI});
}

engine::Task<> QKCameraManager::LoadServiceState(const novel::GameStateMap& map) {
    auto state = map.GetState<GameState>();
    if (!state) {
        ResetService();
        return engine::CompletedTask();
    }
    SetOffset(state->Offset);
    SetRotation(state->Rotation);
    SetZoom(state->Zoom);
    SetOrthographic(state->Orthographic);
    SetRenderUI(state->RenderUI);
    SetLookMode(state->LookMode.enabled, state->LookMode.zone, state->LookMode.speed, state->LookMode.gravity);
    return engine::CompletedTask();
}
