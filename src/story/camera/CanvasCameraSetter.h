#pragma once

#include "engine/Delegate.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/Component.h"

/// The cameras of the camera service a canvas can be drawn by.
enum class CameraType { UICamera = 0, MainCamera = 1 };

namespace engine {
template <>
struct EnumNames<CameraType> {
    static constexpr std::pair<std::string_view, CameraType> values[] = {{"UICamera", CameraType::UICamera},
                                                                         {"MainCamera", CameraType::MainCamera}};
};
} // namespace engine

/// Has the canvas on its object drawn by one of the camera service's cameras: the UI camera, over everything and
/// untouched by the picture's effects, or the main camera, with the scene, so that its moves and effects reach the
/// canvas too. Cameras draw the canvases of their layers, so it puts the canvas on the layer that camera films, when
/// it starts and after every scene load. A canvas inside another draws with that one unless it overrides sorting.
class CanvasCameraSetter : public engine::Component {
public:
    CameraType cameraType = CameraType::UICamera;

    void Start() override;
    void Apply();

private:
    /// Ends with the component.
    engine::Subscription sceneLoaded;
};
