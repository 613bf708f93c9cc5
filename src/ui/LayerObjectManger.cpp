/*
 * Lists the active layers below its object once on waking, with group paths that end at the
 * nearest ancestor carrying this component, and runs every composition against that list.
 */
#include "ui/LayerObjectManger.h"

#include "engine/assets/Reflection.h"

VRELLIN_COMPONENT(LayerObjectManger) {
    VRELLIN_FIELD(compositionMap);
    VRELLIN_METHOD(ApplyComposition);
}

void LayerObjectManger::Awake() {
    layers = CollectActiveLayers(GetGameObject(), RendererLayers::Sprites, [](const engine::GameObject& object) {
        return object.GetComponent<LayerObjectManger>() != nullptr;
    });
}

void LayerObjectManger::ApplyComposition(const std::string& value) {
    LayerComposer(Name(), LayerComposer::Quote::Grave).Apply(value, layers, compositionMap);
}
