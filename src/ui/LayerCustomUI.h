#pragma once

#include "novel/ui/CustomPanel.h"
#include "ui/LayerComposition.h"

/// A panel of the UI service whose parts are alternatives (backgrounds, poses, badges), switched with one
/// composition. Its layers are the graphics active when it is built, or without any the sprite renderers that have a
/// sprite; the list is never rebuilt.
class LayerCustomUI : public novel::CustomPanel {
public:
    std::vector<CompositionMapItem> compositionMap;

    const std::vector<DrawerLayer>& drawerList() const { return layers; }
    void ApplyComposition(const std::string& value);

    void Awake() override;

private:
    std::vector<DrawerLayer> layers;
};
