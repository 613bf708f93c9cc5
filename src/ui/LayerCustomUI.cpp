#include "ui/LayerCustomUI.h"

#include "engine/assets/Reflection.h"

VRELLIN_COMPONENT(LayerCustomUI) {
    VRELLIN_INHERIT(novel::CustomPanel);
    VRELLIN_FIELD(compositionMap);
    VRELLIN_METHOD(ApplyComposition);
}

void LayerCustomUI::Awake() {
    // Found before the panel hides itself, in the state the panel was authored in.
    layers = CollectActiveLayers(GetGameObject(), RendererLayers::Sprites, [](const engine::GameObject& object) {
        return object.GetComponent<LayerCustomUI>() != nullptr;
    });
    novel::CustomPanel::Awake();
}

void LayerCustomUI::ApplyComposition(const std::string& value) {
    LayerComposer(Name(), LayerComposer::Quote::Grave).Apply(value, layers, compositionMap);
}
