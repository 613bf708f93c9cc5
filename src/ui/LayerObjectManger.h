#pragma once

#include "ui/LayerComposition.h"

#include "engine/scene/Component.h"

/// Makes the graphics of its object's subtree that are active when it wakes, or without any the sprite renderers
/// that have a sprite, into layers switched by compositions. The list is never made again.
class LayerObjectManger : public engine::Component {
public:
    std::vector<CompositionMapItem> compositionMap;

    const std::vector<DrawerLayer>& drawerList() const { return layers; }
    void ApplyComposition(const std::string& value);

    void Awake() override;

private:
    std::vector<DrawerLayer> layers;
};
