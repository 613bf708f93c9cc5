#include "ui/LayerCustomUI.h"

#include "engine/assets/Reflection.h"

VRELLIN_COMPONENT(LayerCustomUI) {
    VRELLIN_INHERIT(QKCustomUI);
    VRELLIN_FIELD(compositionMap);
    VRELLIN_METHOD(ApplyComposition);
}

void LayerCustomUI::Awake() {
    // Found before the panel hides itself, in the state the panel was authored in.
    layers = CollectGraphicLayers(GetGameObject(), false, [](const engine::GameObject& object) {
        return object.GetComponent<LayerCustomUI>() != nullptr;
    });
    QKCustomUI::Awake();
}

void LayerCustomUI::ApplyComposition(const std::string& value) {
    LayerComposer(Name(), LayerComposer::Quote::Grave)
        .Apply(value, layers, compositionMap, [](DrawerLayer& layer, bool enable) {
            if (layer.SceneObject)
                layer.SceneObject->SetActive(enable);
        });
}
