/*
 * Takes the UI service's scene and premade panels away when a scene is left, and registers the UI
 * root as a component field.
 */
#include "ui/SceneControllerBase.h"

#include "story/ui/QKUIManager.h"

#include "engine/assets/Reflection.h"
#include "novel/services/ServiceContainer.h"

VRELLIN_COMPONENT(SceneControllerBase) {
    VRELLIN_FIELD(uiRoot);
}

void SceneControllerBase::Exit() {
    auto* services = novel::ServiceContainer::Current();
    auto* panels = services ? services->TryGet<QKUIManager>() : nullptr;
    if (!panels)
        return;
    panels->RemoveAllSceneUI();
    panels->RemoveAllPremadeUI();
}
