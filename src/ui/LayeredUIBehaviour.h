#pragma once

#include "ui/LayerComposition.h"
#include "ui/UITween.h"

#include "engine/Color.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/CanvasGroup.h"

/// A layer object that shows and hides itself with a transition of its own.
class ILayerChangeActivationHandler {
public:
    virtual ~ILayerChangeActivationHandler() = default;
    virtual engine::Task<> OnLayerActivationChanged(bool enable, UITween tween, engine::CancellationToken token) = 0;
};

/// The drawer of a layered UI visual: its graphics, inactive ones included, and then its particle systems that stand
/// beside no graphic are layers switched by compositions, each through its own transition where it has one, and the
/// whole is shown and hidden through a canvas group.
class LayeredUIBehaviour : public engine::Component {
public:
    std::vector<CompositionMapItem> compositionMap;
    bool controlOpacityFadeIn = false;
    bool controlOpacityFadeOut = false;

    /// The layers' present states, "group+name" or "group-name" each.
    std::string Composition() const { return LayerComposer::Describe(layers); }
    const std::vector<DrawerLayer>& Layers() const { return layers; }
    OrderedMap<std::string, std::string> GetCompositionMap() const { return LayerComposer::MapOf(compositionMap); }

    /// Starts every switch the composition asks for and returns without waiting for their transitions.
    void ApplyComposition(const std::string& value, UITween tween = {}, engine::CancellationToken token = {});
    /// Shows or hides the whole; without the fade flag for that direction it happens at once.
    engine::Task<> ChangeVisibility(bool isVisible, UITween tween = {}, engine::CancellationToken token = {});
    void RebuildLayers() { BuildLayers(); }
    /// The visual carries no tint of its own.
    engine::Color GetTintColor() const { return engine::Color::White(); }
    void SetTintColor(engine::Color) {}

    void Awake() override;

protected:
    virtual void BuildLayers();

private:
    void setEnabled(DrawerLayer& layer, bool enable, const UITween& tween, const engine::CancellationToken& token);

    std::vector<DrawerLayer> layers;
    engine::Handle<engine::CanvasGroup> cg;
    engine::Tween visibilityTweener;
};

/// The layered background of a story scene.
class LayeredBackgroundUIBehavior : public LayeredUIBehaviour {};
