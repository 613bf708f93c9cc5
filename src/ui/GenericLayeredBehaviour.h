#pragma once

#include "ui/LayerComposition.h"

#include "engine/Color.h"
#include "engine/Delegate.h"
#include "engine/scene/Component.h"

/// An event that hands on a colour, wired in a scene file.
using ColorEvent = engine::Event<engine::Color>;

/// A layered drawer with a default appearance and a tint over everything it draws, which tells others through its
/// events when either changes. Its layers are its active graphics or, where it has none, its active renderers: the
/// sprite renderers that have a sprite and every other kind.
class GenericLayeredBehaviour : public engine::Component {
public:
    std::vector<CompositionMapItem> compositionMap;
    /// Only reported; the drawer never applies it by itself.
    std::string defaultAppearance;
    engine::Event<std::string> onAppearanceChanged;
    ColorEvent onTintChanged;
    engine::Color tintColor = engine::Color::White();

    std::string Composition() const { return LayerComposer::Describe(layers); }
    const std::string& DefaultAppearance() const { return defaultAppearance; }
    engine::Color TintColor() const { return tintColor; }
    /// Tints every graphic and sprite renderer active now, and tells `onTintChanged` even when the colour is the same.
    void SetTintColor(engine::Color color) { SetTintColorInternal(color); }
    const std::vector<DrawerLayer>& Layers() const { return layers; }
    OrderedMap<std::string, std::string> GetCompositionMap() const { return LayerComposer::MapOf(compositionMap); }

    void NotifyAppearanceChanged(const std::string& appearance) { onAppearanceChanged.Invoke(appearance); }
    void NotifyTintChanged(engine::Color color) { onTintChanged.Invoke(color); }
    void SetTintColorInternal(engine::Color color);
    void NotifyPerceivedVisibilityChanged(bool) {}
    void ApplyComposition(const std::string& value);
    void RebuildLayers() { BuildLayers(); }

    void Awake() override { BuildLayers(); }

private:
    void BuildLayers();

    std::vector<DrawerLayer> layers;
};
