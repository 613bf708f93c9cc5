/*
 * Runs the game's cameras: start-up builds a persistent default rig, and each scene load decides
 * anew whether the scene's camera or the default one is in charge. Nearly everything else asks
 * Camera() for that answer at the moment of use and does nothing when it is null. Offset, rotation
 * and zoom exist twice, as stored values that are saved and as live values on the camera, which
 * tweens move towards the stored ones. Two phase hooks drive the frame: the look swing in Update,
 * then layers and window fitting in LateUpdate. Saving and loading go through the same setters
 * that scripts use.
 */
#include "story/camera/QKCameraManager.h"

#include "story/input/QKInputManager.h"
#include "story/ui/QKUIManager.h"

#include "core/Extensions/CameraExtension.h"

#include "novel/ui/CustomPanel.h"

#include "engine/assets/Reflection.h"
#include "engine/host/GameLoop.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"

#include <glm/trigonometric.hpp>

#include <algorithm>

namespace {

nlohmann::ordered_json vector(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
nlohmann::ordered_json vector(glm::vec2 v) {
    return {v.x, v.y};
}
// Reads the array that vector() writes; at() throws on a missing element, so a short array fails
// the load instead of leaving a coordinate unset.
glm::vec3 vector3(const nlohmann::ordered_json& json) {
    return {json.at(0).get<float>(), json.at(1).get<float>(), json.at(2).get<float>()};
}
glm::vec2 vector2(const nlohmann::ordered_json& json) {
    return {json.at(0).get<float>(), json.at(1).get<float>()};
}

// In degrees, and paired with the default start distance: 2 * 935.30743 * tan(30°) is 1080, the
// same height an orthographic size of 540 shows.
constexpr float defaultFieldOfView = 60;

std::chrono::duration<double> seconds(float duration) {
    return std::chrono::duration<double>(duration);
}

/// The name the loader knows the component's class by.
std::string componentName(const engine::Component& component) {
    // An unregistered class falls back to the compiler's own type name, whose spelling the
    // language does not fix. These names are written into saved games and compared as text on
    // loading.
    auto* type = engine::ComponentRegistry::Instance().TypeOf(component);
    return type ? type->Name() : typeid(component).name();
}

/// The turn that goes the short way round, each angle within -180..180.
glm::vec3 clampedEuler(glm::vec3 degrees) {
    // The remainder is taken to the nearest multiple of 360, so 270 becomes -90 and 350 becomes
    // -10.
    for (int axis = 0; axis < 3; ++axis)
        degrees[axis] = std::remainder(degrees[axis], 360.0f);
    return degrees;
}

} // namespace

void to_json(nlohmann::ordered_json& json, const QKCameraManager::Settings& settings) {
    json = {{"QualityLevel", settings.QualityLevel}};
}
void from_json(const nlohmann::ordered_json& json, QKCameraManager::Settings& settings) {
    // A missing key reads as -1, which LoadServiceState takes as no recorded level and leaves the
    // current one in place.
    settings.QualityLevel = json.value("QualityLevel", -1);
}
void to_json(nlohmann::ordered_json& json, const QKCameraManager::GameState& state) {
    auto components = nlohmann::ordered_json::array();
    for (const auto& component : state.CameraComponents)
        components.push_back({{"type", component.typeName}, {"enabled", component.enabled}});
    // These keys are the saved format; from_json looks them up by the same spelling, so renaming
    // one here makes existing saves fail or lose the value.
    json = {{"Offset", vector(state.Offset)},
            {"Rotation", vector(state.Rotation)},
            {"Zoom", state.Zoom},
            {"Orthographic", state.Orthographic},
            {"LookMode",
             {{"enabled", state.LookMode.enabled},
              {"gravity", state.LookMode.gravity},
              {"zone", vector(state.LookMode.zone)},
              {"speed", vector(state.LookMode.speed)}}},
            {"CameraComponents", components},
            {"RenderUI", state.RenderUI}};
}
void from_json(const nlohmann::ordered_json& json, QKCameraManager::GameState& state) {
    // Each at() throws when its key is missing. Only CameraComponents may be absent, which leaves
    // the list empty and so changes no component when the state is applied.
    state.Offset = vector3(json.at("Offset"));
    state.Rotation = vector3(json.at("Rotation"));
    state.Zoom = json.at("Zoom").get<float>();
    state.Orthographic = json.at("Orthographic").get<bool>();
    const auto& look = json.at("LookMode");
    state.LookMode = {look.at("enabled").get<bool>(), look.at("gravity").get<bool>(), vector2(look.at("zone")),
                      vector2(look.at("speed"))};
    state.CameraComponents.clear();
    if (json.contains("CameraComponents"))
        for (const auto& component : json.at("CameraComponents"))
            state.CameraComponents.push_back(
                {component.at("type").get<std::string>(), component.at("enabled").get<bool>()});
    state.RenderUI = json.at("RenderUI").get<bool>();
}

QKCameraManager::QKCameraManager() : QKCameraManager(Configuration{}) {}

// Half the design height is the orthographic size at zoom 0: 1080 gives 540. It holds until
// TrySetupSceneCameras measures the camera actually in use.
QKCameraManager::QKCameraManager(Configuration configuration, QKInputManager* input)
    : configuration(configuration), inputManager(input), initialOrthoSize(configuration.sceneHeight / 2) {}

// DestroyService may have run already; a second pass finds the hooks reset and the handle empty,
// and does nothing more.
QKCameraManager::~QKCameraManager() {
    DestroyService();
}

engine::Task<> QKCameraManager::InitializeService() {
    // A profile handed in through SetPostProcessVolume before start-up is kept; the window's own
    // is only the fallback.
    if (auto loop = engine::GameLoop::Current(); loop && !postProcessVolume)
        postProcessVolume = &loop->GetScreen().postProcessing;
    const int uiLayer = configuration.uiLayer;
    const auto uiBit = engine::Camera::LayerBit(uiLayer);

    auto& scenes = engine::SceneManager::Instance();
    // The default cameras hang under one persistent root, so they outlive scene changes and
    // DestroyService can remove them all by destroying that single object.
    auto& root = scenes.ActiveScene().CreateRoot("CameraManager");
    scenes.MakePersistent(root);
    serviceObject = root;
    auto& container = engine::GameObject::Create("DefaultMainCameraLookContainer", root);
    defaultLookContainer = container;

    auto& main = engine::GameObject::Create("MainCamera", container).AddComponent<engine::Camera>();
    main.position = configuration.initialPosition;
    main.depth = 0;
    main.orthographic = true;
    main.orthographicSize = configuration.sceneHeight / 2;
    main.fieldOfView = defaultFieldOfView;
    // Three cases: with the override the camera films the objects layer, plus the UI layer if no
    // UI camera will draw it; without the override but with a UI camera it films everything except
    // the UI layer; with neither, the mask keeps its initial value. Dropping the UI bit keeps
    // panels from being drawn by both cameras.
    if (configuration.overrideObjectsLayer)
        main.cullingMask =
            engine::Camera::LayerBit(configuration.objectsLayer) | (configuration.useUICamera ? 0 : uiBit);
    else if (configuration.useUICamera)
        main.cullingMask = ~uiBit;
    defaultMainCamera = main;

    if (configuration.useUICamera) {
        auto& ui = engine::GameObject::Create("UICamera", root).AddComponent<engine::Camera>();
        ui.position = configuration.initialPosition;
        ui.depth = 1;
        ui.orthographic = true;
        ui.orthographicSize = configuration.sceneHeight / 2;
        ui.cullingMask = uiBit;
        // Clearing depth but not colour leaves the main camera's picture standing beneath the
        // panels.
        ui.clearFlags = engine::CameraClear::DepthOnly;
        ui.overlay = true;
        defaultUICamera = ui;
    }

    // Called directly for the scene that is already active, since the listener below hears only
    // later loads. It has to follow the creation of the default cameras, which it falls back on
    // and stacks.
    TrySetupSceneCameras();
    sceneLoaded = scenes.sceneLoaded.Listen([this](engine::Scene&) { TrySetupSceneCameras(); });
    follow = engine::Scheduler::Instance().OnPhase(engine::Phase::LateUpdate, [this] { lateUpdate(); });
    return engine::CompletedTask();
}

// The hooks go first because their callbacks capture this, and the look hook dereferences
// lookController without a null check. Resetting the controller before its hook would leave a
// callback with nothing to call.
void QKCameraManager::DestroyService() {
    lookUpdate.Reset();
    follow.Reset();
    sceneLoaded.Reset();
    lookController.reset();
    thumbnailRenderTexture.reset();
    if (auto* object = serviceObject.Get())
        engine::Destroy(*object);
    serviceObject = {};
}

engine::Camera* QKCameraManager::Camera() const {
    return sceneOrDefault();
}

// A scene's camera takes precedence; once its handle answers null, the default camera is in charge
// again without any further call.
engine::Camera* QKCameraManager::sceneOrDefault() const {
    if (auto* scene = sceneMainCamera.Get())
        return scene;
    return defaultMainCamera.Get();
}

void QKCameraManager::TrySetupSceneCameras() {
    // Emptied before the search, so that a scene without cameras of its own falls back to the
    // defaults instead of keeping the previous scene's. If several roots share a name, the last
    // one wins.
    sceneMainCamera = {};
    sceneUICamera = {};
    sceneLookContainer = {};
    for (engine::GameObject* root : engine::SceneManager::Instance().ActiveScene().Roots()) {
        if (root->Name() == "SceneLookContainer") {
            sceneLookContainer = *root;
            auto* found = root->GetComponentInChildren<engine::Camera>(true);
            sceneMainCamera = found ? engine::Handle<engine::Camera>(*found) : engine::Handle<engine::Camera>{};
        } else if (root->Name() == "UICamera") {
            auto* found = root->GetComponent<engine::Camera>();
            sceneUICamera = found ? engine::Handle<engine::Camera>(*found) : engine::Handle<engine::Camera>{};
        }
    }
    if (auto* container = defaultLookContainer.Get())
        container->SetActive(!sceneLookContainer.Get());

    auto* camera = Camera();
    if (!camera)
        return;
    // Recorded before anything else touches this camera, because ResetService returns its
    // components to this state.
    initialComponentState = GetComponentState(*camera);
    // The default camera lives on from scene to scene, zoomed or not: its sizes at rest are the configured ones.
    const bool ownCamera = camera == defaultMainCamera.Get();
    // A scene's camera is measured as it arrives, and that size becomes its zoom 0: one that comes
    // with 300 shows 150 at zoom 0.5.
    initialOrthoSize = ownCamera ? configuration.sceneHeight / 2 : camera->orthographicSize;
    initialFOV = ownCamera ? defaultFieldOfView : camera->fieldOfView;
    // The stored offset, rotation and zoom wait for the scene's script to apply them again.
    camera->position = configuration.initialPosition;
    if (auto* main = defaultMainCamera.Get())
        main->GetGameObject().SetActive(!sceneMainCamera.Get());

    // The new controller starts switched off with a zero zone and speed, so look mode does not
    // carry over a scene load; SetLookMode has to be called again.
    lookUpdate.Reset();
    // The samplers appear once their input map is first switched on, so they are looked up as the camera moves.
    lookController = std::make_unique<CameraLookController>(*camera, [input = inputManager] {
        auto value = [input](const std::string& name) {
            auto* sampler = input ? input->GetSampler(name) : nullptr;
            // A missing or disabled sampler counts as no input, which lets gravity bring the
            // camera back to the middle.
            return sampler && sampler->Enabled() ? sampler->Value() : 0.0f;
        };
        return glm::vec2{value("CameraLookX"), value("CameraLookY")};
    });
    // Going through this rather than a captured controller means the hook uses whichever
    // controller the member holds.
    lookUpdate = engine::Scheduler::Instance().OnPhase(engine::Phase::Update,
                                                       [this] { lookController->Update(engine::Time::Delta()); });

    SetCameraStack();
    fitToWindow(*camera);
}

void QKCameraManager::fitToWindow(engine::Camera& camera) {
    // Refitted from the whole window each time, so that a window that grows back to 16:9 loses its bars.
    camera.viewport = {{0, 0}, {1, 1}};
    CameraExtension::AdjustAspect(camera, DesiredScreenSize, false);
}

// Runs again after each scene load, so the list is emptied first; otherwise the persistent UI
// camera would be added once more every time. Nothing is stacked when both UI handles are empty.
void QKCameraManager::SetCameraStack() {
    auto* camera = Camera();
    if (!camera)
        return;
    camera->stack.clear();
    if (auto* ui = sceneUICamera.Get())
        camera->stack.emplace_back(*ui);
    if (auto* ui = defaultUICamera.Get())
        camera->stack.emplace_back(*ui);
}

// The scene layer is asked for anew each frame, so one that is created or replaced later is picked
// up without notice. An unset function, a null answer or an object outside any canvas skips the
// step.
void QKCameraManager::lateUpdate() {
    // The actors' canvas is filmed by the main camera alone; the panels stay with the UI camera.
    if (auto* layer = sceneLayer ? sceneLayer() : nullptr)
        if (auto* canvas = layer->GetComponentInParent<engine::Canvas>())
            canvas->GetGameObject().SetLayer(configuration.objectsLayer);
    // Panels fit themselves to the whole window, so the UI camera keeps it and only the main camera is boxed.
    if (auto* camera = Camera())
        fitToWindow(*camera);
    // The orthographic size is half the visible height, so a canvas 1200 units high needs 600 to
    // fill the view exactly.
    if (auto* ui = defaultUICamera.Get())
        ui->orthographicSize = engine::RectTransform::CanvasSize().y / 2;
}

// The look swing is removed first, then the stored values and the live camera go back to rest
// together. Zone, speed and gravity of the look mode stay set; only the mode itself is switched
// off.
void QKCameraManager::ResetService() {
    if (lookController)
        lookController->SetEnabled(false);
    SetOffset({0, 0, 0});
    SetRotation({0, 0, 0});
    SetZoom(0);
    // The zoom is already stored as 0 here, so the switch re-applies 0 and the new projection
    // starts at its resting size.
    SetOrthographic(configuration.mainCameraTemplateOrthographic.value_or(true));
    if (auto* camera = Camera())
        ApplyComponentState(*camera, initialComponentState);
}

// Narrower than ResetService: projection, look mode and component switches stay as they are.
void QKCameraManager::ResetMainCamera() {
    SetOffset({0, 0, 0});
    SetRotation({0, 0, 0});
    SetZoom(0);
}

// With an initial size of 540, zoom 0.5 gives 270. The cap at 0.99 leaves 5.4, so the view height
// never reaches zero; negative zooms count as 0.
float QKCameraManager::OrthographicSizeForZoom(float zoom, float initialSize) {
    return (1 - std::clamp(zoom, 0.f, 0.99f)) * initialSize;
}

// Inverse of OrthographicSizeForZoom: 270 of 540 reads as 0.5, and a size above the initial one
// reads as 0. The initial size must not be 0, since it is the divisor.
float QKCameraManager::ZoomForOrthographicSize(float size, float initialSize) {
    return std::clamp(1 - size / initialSize, 0.f, 0.99f);
}

float QKCameraManager::FieldOfViewForZoom(float zoom, float initialFieldOfView) {
    return 5 + (initialFieldOfView - 5) * std::clamp(1 - zoom, 0.f, 1.f);
}

// Inverse of FieldOfViewForZoom: 32.5 of 60 gives a fraction of 27.5 / 55 = 0.5 and so zoom 0.5.
// An initial angle of exactly 5 would divide by zero and is answered apart. Full zoom reads back
// as 0.99, not 1.
float QKCameraManager::ZoomForFieldOfView(float fieldOfView, float initialFieldOfView) {
    auto fraction = initialFieldOfView == 5 ? 0.f : std::clamp((fieldOfView - 5) / (initialFieldOfView - 5), 0.f, 1.f);
    return std::clamp(1 - fraction, 0.f, 0.99f);
}

// Moves only the live camera, relative to the initial position, so a zero offset stands at that
// position. The stored offset and the running tween are untouched, which is what lets the tween
// itself call this every step.
void QKCameraManager::SetCameraOffset(glm::vec3 value) {
    if (auto* camera = Camera())
        camera->position = value + configuration.initialPosition;
}

glm::vec3 QKCameraManager::GetCameraOffset() const {
    auto* camera = Camera();
    return camera ? camera->position - configuration.initialPosition : glm::vec3{0};
}

// Like SetCameraOffset, this leaves the stored value and the tween alone. The look swing is
// written to localRotation instead.
void QKCameraManager::SetCameraRotation(glm::vec3 degrees) {
    if (auto* camera = Camera())
        camera->rotation = degrees;
}

glm::vec3 QKCameraManager::GetCameraRotation() const {
    auto* camera = Camera();
    return camera ? camera->rotation : glm::vec3{0};
}

// Only the lens of the current projection changes; the other keeps its old value until
// SetOrthographic re-applies the zoom.
void QKCameraManager::SetCameraZoom(float value) {
    auto* camera = Camera();
    if (!camera)
        return;
    if (camera->orthographic)
        camera->orthographicSize = OrthographicSizeForZoom(value, initialOrthoSize);
    else
        camera->fieldOfView = FieldOfViewForZoom(value, initialFOV);
}

// Worked back from the lens rather than from the stored zoom, so during a tween it gives the value
// now on screen. The result lies within 0 to 0.99 even if a larger zoom was stored.
float QKCameraManager::GetCameraZoom() const {
    auto* camera = Camera();
    if (!camera)
        return 0;
    return camera->orthographic ? ZoomForOrthographicSize(camera->orthographicSize, initialOrthoSize)
                                : ZoomForFieldOfView(camera->fieldOfView, initialFOV);
}

void QKCameraManager::SetOffset(glm::vec3 value) {
    // The old tween has to finish before the new value is written: completing it puts the camera
    // on its own target, which would otherwise overwrite the value set here.
    offsetTween.Complete();
    offset = value;
    SetCameraOffset(value);
}

void QKCameraManager::SetRotation(glm::vec3 value) {
    // Completed first for the same reason as in SetOffset.
    rotationTween.Complete();
    rotation = value;
    SetCameraRotation(value);
}

void QKCameraManager::SetZoom(float value) {
    zoomTween.Complete();
    // Stored unclamped: a zoom of 2 is kept and saved as 2, while the conversion limits what the
    // lens shows.
    zoom = value;
    SetCameraZoom(value);
}

bool QKCameraManager::Orthographic() const {
    auto* camera = Camera();
    return !camera || camera->orthographic;
}

// Re-applying the zoom also completes a zoom tween in progress. ChangeZoom stores its target at
// the start, so the new projection takes up that target and not the value halfway there.
void QKCameraManager::SetOrthographic(bool value) {
    if (auto* camera = Camera())
        camera->orthographic = value;
    SetZoom(zoom);
}

bool QKCameraManager::RenderUI() const {
    if (auto* ui = defaultUICamera.Get())
        return ui->Enabled();
    auto* camera = Camera();
    return !camera || camera->Films(configuration.uiLayer);
}

void QKCameraManager::SetRenderUI(bool value) {
    if (auto* ui = defaultUICamera.Get()) {
        ui->SetEnabled(value);
        return;
    }
    if (auto* camera = Camera()) {
        // Only the UI layer's bit is set or cleared, so the camera goes on filming its other
        // layers.
        auto bit = engine::Camera::LayerBit(configuration.uiLayer);
        camera->cullingMask = value ? camera->cullingMask | bit : camera->cullingMask & ~bit;
    }
}

QKCameraManager::LookState QKCameraManager::LookMode() const {
    return lookController ? lookController->GetState() : LookState{};
}

// Enabling does not clear a swing already made; the next Update clamps it to the new zone, so 20
// degrees under a zone of 10 becomes 10. Before the cameras are set up there is no controller and
// the request is dropped.
void QKCameraManager::SetLookMode(bool enabled, glm::vec2 zone, glm::vec2 speed, bool gravity) {
    if (!lookController)
        return;
    lookController->SetLookZone(zone);
    lookController->SetLookSpeed(speed);
    lookController->SetGravity(gravity);
    lookController->SetEnabled(enabled);
}

namespace {

/// One change of the camera: the running tween of its kind ends first; no duration sets the value at once.
engine::Task<> runChange(engine::Tween& tween, float duration, engine::CancellationToken token,
                         std::function<void()> setNow, std::function<engine::Tween()> start) {
    // Must come before either branch: the old tween's last write then lands ahead of the new value
    // or the new tween's starting point.
    tween.Complete();
    if (duration <= 0) {
        setNow();
        co_return;
    }
    // Kept in the manager's member, so that a later setter, change or Complete call can reach this
    // tween while the coroutine waits.
    tween = start();
    // The local copy still names this tween if another change replaces the member during the wait.
    auto running = tween;
    // Cancellation kills the tween instead of completing it. The registration is held in a local
    // so that it lasts across the wait.
    auto registration = token.Register([running]() mutable { running.Kill(); });
    co_await running;
}

} // namespace

engine::Task<> QKCameraManager::ChangeOffset(glm::vec3 target, float duration, engine::CancellationToken token) {
    return runChange(
        offsetTween, duration, token, [this, target] { SetOffset(target); },
        [this, target, duration] {
            // The target is stored at once, so a game saved halfway through the move records where
            // the camera is going. The tween itself starts from the live position.
            offset = target;
            auto tween =
                engine::Tweens::To<glm::vec3>([this] { return GetCameraOffset(); },
                                              [this](glm::vec3 v) { SetCameraOffset(v); }, target, seconds(duration));
            if (auto* camera = Camera())
                tween.SetLink(*camera);
            return tween;
        });
}

engine::Task<> QKCameraManager::ChangeRotation(glm::vec3 target, float duration, engine::CancellationToken token) {
    return runChange(
        rotationTween, duration, token, [this, target] { SetRotation(target); },
        [this, target, duration] {
            rotation = target;
            // Both ends are brought into -180..180: a camera at 350 aiming for 10 starts from -10
            // and turns 20 degrees, not 340 the other way.
            auto from = clampedEuler(GetCameraRotation());
            // Written back because the tween takes its start from GetCameraRotation, which would
            // still answer the unwrapped angle. The stored rotation keeps the target as given, so
            // 270 is stored while the camera ends at -90.
            SetCameraRotation(from);
            auto tween = engine::Tweens::To<glm::vec3>([this] { return GetCameraRotation(); },
                                                       [this](glm::vec3 v) { SetCameraRotation(v); },
                                                       clampedEuler(target), seconds(duration));
            if (auto* camera = Camera())
                tween.SetLink(*camera);
            return tween;
        });
}

engine::Task<> QKCameraManager::ChangeZoom(float target, float duration, engine::CancellationToken token) {
    return runChange(
        zoomTween, duration, token, [this, target] { SetZoom(target); },
        [this, target, duration] {
            // Stored ahead of the move, as for the offset. The tween runs in zoom units and
            // converts to a size or an angle at each write.
            zoom = target;
            std::function<float()> get = [this] { return GetCameraZoom(); };
            std::function<void(float)> set = [this](float z) { SetCameraZoom(z); };
            auto tween = engine::Tweens::To<float>(std::move(get), std::move(set), target, seconds(duration));
            if (auto* camera = Camera())
                tween.SetLink(*camera);
            return tween;
        });
}

// The switch cannot be animated, so the work is done by the time the finished task is returned.
engine::Task<> QKCameraManager::ChangeOrthographic(bool value) {
    SetOrthographic(value);
    return engine::CompletedTask();
}

engine::Task<> QKCameraManager::ChangeLookMode(bool enabled, glm::vec2 zone, glm::vec2 speed, bool gravity) {
    SetLookMode(enabled, zone, speed, gravity);
    return engine::CompletedTask();
}

// The transform is left out because it is not a behaviour to switch. The order follows the
// object's own component list.
std::vector<QKCameraManager::CameraComponentState> QKCameraManager::GetComponentState(const engine::Camera& camera) {
    std::vector<CameraComponentState> states;
    auto& object = camera.GetGameObject();
    for (const auto& component : object.Components()) {
        if (component.get() == &object.GetTransform())
            continue;
        states.push_back({componentName(*component), component->Enabled()});
    }
    return states;
}

// Components without an entry keep their state, and an empty list changes nothing.
void QKCameraManager::ApplyComponentState(engine::Camera& camera, const std::vector<CameraComponentState>& state) {
    auto& object = camera.GetGameObject();
    for (const auto& entry : state)
        for (const auto& component : object.Components()) {
            if (component.get() == &object.GetTransform())
                continue;
            if (componentName(*component) == entry.typeName) {
                component->SetEnabled(entry.enabled);
                break;
            }
        }
}

// The colour is not stored in the service: it goes to the camera in charge now, and a scene camera
// adopted later keeps its own.
void QKCameraManager::SetBackgroundColor(glm::vec4 color) {
    if (auto* camera = Camera())
        camera->backgroundColor = color;
}

std::shared_ptr<engine::Texture> QKCameraManager::CaptureThumbnail() {
    auto loop = engine::GameLoop::Current();
    if (!loop)
        return nullptr;
    return CaptureThumbnail(loop->GetRenderer(), loop->GetScreen().Canvases());
}

std::shared_ptr<engine::Texture> QKCameraManager::CaptureThumbnail(engine::Renderer& renderer,
                                                                   engine::CanvasDrawer& canvases) {
    auto* camera = Camera();
    if (!camera)
        return nullptr;
    // The UI comes back as it was: a capture must not show a UI the player had hidden.
    const bool renderedUI = RenderUI();
    if (configuration.hideUIInThumbnails)
        SetRenderUI(false);
    std::vector<engine::Canvas*> hidden;
    if (uiManager)
        for (const auto& managed : uiManager->GetManagedUIs())
            if (auto* object = managed.object.Get())
                if (managed.panel->hideInThumbnails)
                    if (auto* canvas = object->GetComponent<engine::Canvas>(); canvas && canvas->Enabled()) {
                        // Only canvases that were on are switched off and remembered, so one that
                        // was already off is not turned on afterwards.
                        canvas->SetEnabled(false);
                        hidden.push_back(canvas);
                    }
    // A destructor does the restoring so that it happens on every way out, an exception while
    // drawing included. It runs after the return value is built, so the pixels are read while the
    // panels are still hidden.
    struct Restore {
        QKCameraManager& service;
        bool renderUI;
        std::vector<engine::Canvas*>& hidden;
        ~Restore() {
            for (auto* canvas : hidden)
                canvas->SetEnabled(true);
            service.SetRenderUI(renderUI);
        }
    } restore{*this, renderedUI, hidden};

    // The target is made once and reused by later captures until DestroyService drops it.
    if (!thumbnailRenderTexture)
        thumbnailRenderTexture = std::make_unique<engine::RenderTexture>(configuration.thumbnailResolution);
    canvases.RenderCamera(renderer, *camera, *thumbnailRenderTexture);
    // Drawn second into the same target, so the panels lie over the scene. RenderUI() is asked
    // again here because the UI may have been switched off above.
    if (auto* ui = defaultUICamera.Get(); ui && RenderUI())
        canvases.RenderCamera(renderer, *ui, *thumbnailRenderTexture);
    return engine::Texture::FromImage(thumbnailRenderTexture->ReadPixels());
}

void QKCameraManager::SaveServiceState(novel::SettingsStateMap& map) {
    map.SetState(Settings{qualityLevel});
}

engine::Task<> QKCameraManager::LoadServiceState(const novel::SettingsStateMap& map) {
    auto settings = map.GetState<Settings>();
    // Negative means no level was recorded, so the current one stays.
    if (settings && settings->QualityLevel >= 0 && settings->QualityLevel != qualityLevel)
        qualityLevel = settings->QualityLevel;
    return engine::CompletedTask();
}

void QKCameraManager::SaveServiceState(novel::GameStateMap& map) {
    auto* camera = Camera();
    // The stored offset, rotation and zoom are saved, not the live ones, so a running tween is
    // recorded by its target. Of the look mode the settings are kept, but not the present swing.
    map.SetState(GameState{offset, rotation, zoom, Orthographic(), LookMode(),
                           camera ? GetComponentState(*camera) : std::vector<CameraComponentState>{}, RenderUI()});
}

engine::Task<> QKCameraManager::LoadServiceState(const novel::GameStateMap& map) {
    auto state = map.GetState<GameState>();
    // Without a recorded state the camera returns to rest, so nothing of the game played before
    // stays on it.
    if (!state) {
        ResetService();
        return engine::CompletedTask();
    }
    SetOffset(state->Offset);
    SetRotation(state->Rotation);
    // This writes to the lens of the projection still in use; the next call switches the
    // projection and writes the same zoom to the other lens if it changed.
    SetZoom(state->Zoom);
    SetOrthographic(state->Orthographic);
    SetRenderUI(state->RenderUI);
    SetLookMode(state->LookMode.enabled, state->LookMode.zone, state->LookMode.speed, state->LookMode.gravity);
    // Applied last, so the recorded switches have the final say over the camera's components.
    if (auto* camera = Camera())
        ApplyComponentState(*camera, state->CameraComponents);
    return engine::CompletedTask();
}
