#pragma once

#include "engine/Color.h"
#include "engine/assets/FieldReaders.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/widgets/Graphic.h"

#include <memory>
#include <string>

namespace engine {

/// Something drawn at its object's place rather than in a rectangle: a sprite, particles. It draws with the canvas
/// above it, after the graphics of its own object, and takes no press.
class SceneRenderer : public Component {
public:
    /// Orders renderers, lowest first, where a list of them is made, as layered visuals do; drawing follows the tree.
    int sortingOrder = 0;

    /// Adds its quads to the frame, in world space.
    virtual void Draw(GraphicDrawContext& context) = 0;
};

/// A sprite of the catalogue centred on its object, at the sprite's own size scaled by the object.
class SpriteRenderer : public SceneRenderer {
public:
    AssetName sprite;
    Color color = Color::White();

    /// Shows a sprite made by code; it is shared, not copied.
    void SetSprite(std::shared_ptr<const Sprite> value);
    /// The sprite shown, loading `sprite` on first use; null for none.
    std::shared_ptr<const Sprite> CurrentSprite();

    void Draw(GraphicDrawContext& context) override;

private:
    std::shared_ptr<const Sprite> shown;
    std::string loadedName;
};

} // namespace engine
