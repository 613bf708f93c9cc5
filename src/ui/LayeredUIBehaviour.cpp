/*
 * Drives a layered visual: the layer list and canvas group are set up on waking, compositions then
 * switch single layers, and `ChangeVisibility` works on the whole through the group's alpha.
 * Switching a layer never waits for its transition, while a visibility fade can be awaited.
 */
#include "ui/LayeredUIBehaviour.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/ParticleSystem.h"

VRELLIN_COMPONENT(LayeredUIBehaviour) {
    VRELLIN_FIELD(compositionMap);
    VRELLIN_FIELD(controlOpacityFadeIn);
    VRELLIN_FIELD(controlOpacityFadeOut);
    VRELLIN_METHOD(RebuildLayers);
}

VRELLIN_COMPONENT(LayeredBackgroundUIBehavior) {
    VRELLIN_INHERIT(LayeredUIBehaviour);
}

void LayeredUIBehaviour::Awake() {
    BuildLayers();
    cg = GetComponent<engine::CanvasGroup>();
    if (!cg)
        cg = &GetGameObject().AddComponent<engine::CanvasGroup>();
}

void LayeredUIBehaviour::BuildLayers() {
    const auto isOwner = [](const engine::GameObject& object) {
        return object.GetComponent<LayeredUIBehaviour>() != nullptr;
    };
    // Inactive graphics are included because a composition must be able to turn on a layer that
    // starts hidden.
    layers = CollectGraphicLayers(GetGameObject(), true, isOwner);
    // A particle system beside a graphic is part of that graphic's layer.
    for (auto* particles : GetComponentsInChildren<engine::ParticleSystem>(true))
        if (auto& object = particles->GetGameObject(); !object.GetComponent<engine::Graphic>())
            layers.push_back({object.Name(), DrawerLayer::BuildGroupName(object, isOwner), engine::Handle(&object)});
}

void LayeredUIBehaviour::setEnabled(DrawerLayer& layer, bool enable, const UITween& tween,
                                    const engine::CancellationToken& token) {
    if (!layer.SceneObject)
        return;
    // An object with a handler is not activated or deactivated here; that is left to the handler,
    // whose task is started and not awaited.
    if (auto* handler = layer.SceneObject->GetComponent<ILayerChangeActivationHandler>())
        handler->OnLayerActivationChanged(enable, tween, token).Forget();
    else
        layer.SceneObject->SetActive(enable);
}

void LayeredUIBehaviour::ApplyComposition(const std::string& value, UITween tween, engine::CancellationToken token) {
    LayerComposer(Name(), LayerComposer::Quote::Apostrophe)
        .Apply(value, layers, compositionMap,
               [&](DrawerLayer& layer, bool enable) { setEnabled(layer, enable, tween, token); });
}

engine::Task<> LayeredUIBehaviour::ChangeVisibility(bool isVisible, UITween tween, engine::CancellationToken token) {
    if (!cg)
        co_return;
    const float target = isVisible ? 1.0f : 0.0f;
    // Each direction has its own flag. Without it the alpha and the object's active state are set
    // together and no tween is made.
    if (isVisible ? !controlOpacityFadeIn : !controlOpacityFadeOut) {
        cg->alpha = target;
        GetGameObject().SetActive(isVisible);
        co_return;
    }
    if (tween.duration <= 0) {
        cg->alpha = target;
        co_return;
    }
    // The running fade is finished before a new one starts, so that two tweens do not drive the
    // same alpha.
    if (visibilityTweener.IsActive())
        visibilityTweener.Complete();
    visibilityTweener = engine::Tweens::To(*cg, &engine::CanvasGroup::alpha, target, engine::Seconds(tween.duration));
    visibilityTweener.SetEase(tween.ease).SetRealtime(!tween.scaled);
    // The callback holds its own copy of the tween, so cancelling this token ends this fade and
    // not one that has since taken its place in `visibilityTweener`.
    auto registration = token.Register([fade = visibilityTweener]() mutable { fade.Kill(); });
    co_await visibilityTweener;
}
