#pragma once

#include "ui/LayerComposition.h"
#include "ui/QKCustomUI.h"

/// A panel whose parts are alternatives (backgrounds, poses, badges), switched with one composition. Its layers are
/// the graphics active when it is built; the list is never rebuilt.
class LayerCustomUI : public QKCustomUI {
public:
    std::vector<CompositionMapItem> compositionMap;

    const std::vector<DrawerLayer>& drawerList() const { return layers; }
    void ApplyComposition(const std::string& value);

    void Awake() override;

private:
    std::vector<DrawerLayer> layers;
};
