#pragma once

#include "state/SceneFlow.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/RectTransform.h"

/// The base of every scene's controller: the scene's UI root, and an exit that takes the scene's panels away.
class SceneControllerBase : public engine::Component, public ISceneController {
public:
    /// Set in the scene.
    engine::Handle<engine::RectTransform> uiRoot;

    engine::RectTransform* UIRoot() const { return uiRoot.Get(); }

    /// Removes every panel the UI service loaded for this scene, and lets go of the panels it adopted from it (their
    /// objects go with the scene). Panels that last the run stay. Without the UI service it does nothing.
    void Exit() override;
};
