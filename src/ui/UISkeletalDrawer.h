#pragma once

#include "engine/render/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/Image.h"

#include <memory>
#include <optional>

/// Shows a skeleton of the UI as an ordinary picture: every frame it is drawn into a texture of its own, with a margin
/// around its bounds, which a raw image shows. A panel's fade then fades it as one picture, however its pieces
/// overlap. The skeleton itself is kept off the screen. The bounds are taken from the first pose and kept, so an
/// animation that leaves them (and the margin) is cut off: a skeleton drawn this way sets its widest reach up front.
class UISkeletalDrawer : public engine::Component {
public:
    engine::Handle<engine::RawImage> outputTargetImg;
    engine::Handle<engine::SkeletonGraphic> skeletonGraphic;
    /// The drawn area against the bounds: 1.2 leaves 10 % on each side. From 1 to 2.
    float renderTargetScale = 1.2f;

    /// Draws the pose of this frame; needs a current context. Nothing while the skeleton shows no piece.
    void Draw();
    /// Sizes and places the output image over the skeleton, the skeleton's origin on the image's pivot, so that a
    /// texture pixel is a design unit. A skeleton that shows nothing gets a 50 × 50 image.
    void MatchOriginSize();
    /// A texture of `rect`'s size, rounded up, at least one pixel each way; kept when it already has that size.
    void PrepareRenderTextureFromRect(const engine::Rect& rect);

    /// The skeleton's bounds in design units, around its origin, as the current pose stands; none without pieces.
    std::optional<engine::Rect> PoseBounds();
    const engine::RenderTexture* Texture() const { return renderTexture.get(); }

    void Start() override;
    void LateUpdate() override { Draw(); }

private:
    void useTexture(glm::ivec2 pixels);

    std::unique_ptr<engine::RenderTexture> renderTexture;
    std::optional<engine::Rect> cachedRenderBounds;
};
