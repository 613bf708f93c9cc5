/*
 * Applies compositions and tints to the things a drawer shows. Compositions work on the list of
 * active layers taken on waking and retaken by RebuildLayers, so a layer that becomes active later
 * is missing from it until then. A tint does not use that list: it looks up the graphics and
 * renderers afresh on each call.
 */
#include "ui/GenericLayeredBehaviour.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Graphic.h"

VRELLIN_COMPONENT(GenericLayeredBehaviour) {
    VRELLIN_FIELD(compositionMap);
    VRELLIN_FIELD(defaultAppearance);
    VRELLIN_FIELD(onAppearanceChanged);
    VRELLIN_FIELD(onTintChanged);
    VRELLIN_FIELD(tintColor);
    VRELLIN_METHOD(ApplyComposition);
    VRELLIN_METHOD(SetTintColor);
    VRELLIN_METHOD(RebuildLayers);
}

void GenericLayeredBehaviour::BuildLayers() {
    layers = CollectActiveLayers(
        GetGameObject(), RendererLayers::SpritesAndEveryOtherKind,
        [](const engine::GameObject& object) { return object.GetComponent<GenericLayeredBehaviour>() != nullptr; });
}

void GenericLayeredBehaviour::SetTintColorInternal(engine::Color color) {
    tintColor = color;
    for (auto* graphic : GetComponentsInChildren<engine::Graphic>())
        graphic->color = tintColor;
    // Renderers of other kinds carry no colour of their own to tint.
    for (auto* renderer : SortedRenderers(GetGameObject()))
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(renderer))
            sprite->color = tintColor;
    // Comes last, so a listener that reads TintColor or a tinted graphic finds the new colour
    // already there.
    NotifyTintChanged(color);
}

void GenericLayeredBehaviour::ApplyComposition(const std::string& value) {
    LayerComposer(Name(), LayerComposer::Quote::Apostrophe).Apply(value, layers, compositionMap);
}
