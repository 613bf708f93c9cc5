#pragma once

#include "engine/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Component.h"
#include "engine/widgets/DrawList.h"
#include "engine/widgets/RectTransform.h"

#include <memory>
#include <string>

namespace engine {

class Renderer;

/// What a graphic needs while the canvases are collected for drawing.
struct GraphicDrawContext {
    DrawList& list;
    Renderer& renderer;
    /// The canvas groups' alpha above the graphic.
    float alpha = 1;
};

/// A component beside a graphic that rewrites the graphic's quads each time they are made: to move them, or to
/// fill the free vertex channels with values for the graphic's shader.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    /// `quads` are in the rectangle's own space; `rect` is that rectangle.
    virtual void ModifyMesh(Quads& quads, const Rect& rect) = 0;
};

/// A component beside a graphic that draws it with another material, such as one made for an effect.
class IMaterialModifier {
public:
    virtual ~IMaterialModifier() = default;
    virtual std::shared_ptr<const Material> GetModifiedMaterial(std::shared_ptr<const Material> base) = 0;
};

/// A widget that draws in its rectangle: images, labels. Its colour tints what it draws.
class Graphic : public Component {
public:
    Color color = Color::White();
    /// Laid over `color` by a selectable that shows its state on this graphic; white otherwise.
    Color stateTint = Color::White();
    /// Rays stop here, so widgets behind it receive no press.
    bool raycastTarget = true;
    /// A named shader ("grayscale"); empty for the default one.
    std::string shader;
    /// Set by code for effects with their own values, such as a dissolve; wins over `shader`.
    std::shared_ptr<const Material> material;

    RectTransform& Rect() const;
    /// The colour it draws with: its own, tinted by its selectable's state.
    glm::vec4 DrawnColor() const { return color.ToVec4() * stateTint.ToVec4(); }

    /// Whether a ray that reaches its rectangle at `world` stops here; a graphic with a shaped hit area says no
    /// outside that shape.
    virtual bool IsRaycastLocationValid(glm::vec2 world) const { return true; }

    /// Adds its quads to the frame. The default draws `Populate` with `MainTexture`.
    virtual void Draw(GraphicDrawContext& context);

    /// Whether what it draws reaches a canvas point where its picture is at least half opaque, as a shaped mask
    /// asks. A graphic that draws by other means than `Populate` answers for its rectangle.
    bool Covers(glm::vec2 world);

protected:
    /// Quads in the rectangle's own space, tinted by `tint`.
    virtual void Populate(Quads& quads, Color32 tint) {}
    /// Null draws plain colour.
    virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }

    Color32 TintFor(float alpha) const;
    /// Lets the modifiers beside it rewrite the quads, moves them from the rectangle's space into the world and adds
    /// them to the list.
    void Submit(GraphicDrawContext& context, std::shared_ptr<Texture> texture, Quads& quads) const;
    std::shared_ptr<const Material> MaterialFor(Renderer& renderer) const;

private:
    void modifyMesh(Quads& quads) const;
    std::shared_ptr<const Material> baseMaterial(Renderer& renderer) const;
};

} // namespace engine
