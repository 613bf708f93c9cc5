/*
 * Moves its object to the layer configured for the chosen camera type, at start and again after
 * scene loads, since the choice depends on the current camera service. Without that service or a
 * canvas on the object, the layer stays as it is.
 */
#include "story/camera/CanvasCameraSetter.h"

#include "story/camera/QKCameraManager.h"

#include "novel/services/ServiceContainer.h"

#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"

VRELLIN_COMPONENT(CanvasCameraSetter) {
    VRELLIN_FIELD(cameraType);
}

void CanvasCameraSetter::Start() {
    Apply();
    sceneLoaded = engine::SceneManager::Instance().sceneLoaded.Listen([this](engine::Scene&) { Apply(); }, this);
}

void CanvasCameraSetter::Apply() {
    auto* services = novel::ServiceContainer::Current();
    auto* cameras = services ? services->TryGet<QKCameraManager>() : nullptr;
    if (!cameras || !GetComponent<engine::Canvas>())
        return;
    const auto& configuration = cameras->GetConfiguration();
    GetGameObject().SetLayer(cameraType == CameraType::UICamera ? configuration.uiLayer : configuration.objectsLayer);
}
