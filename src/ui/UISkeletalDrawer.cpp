/*
 * Draws a skeleton into a private texture each frame and shows that texture on a raw image. Start
 * marks the skeleton as offscreen and MatchOriginSize fits the image to the pose; Draw then
 * renders the pose through a camera framed on the same bounds. Both share cachedRenderBounds: Draw
 * fills it only when empty, while each successful MatchOriginSize replaces it.
 */
#include "ui/UISkeletalDrawer.h"

#include "ui/SkeletalAnimation.h"
#include "ui/UIShaders.h"

#include "engine/assets/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/widgets/RectTransform.h"

#include <algorithm>
#include <cmath>

VRELLIN_COMPONENT(UISkeletalDrawer) {
    VRELLIN_FIELD(outputTargetImg);
    VRELLIN_FIELD(skeletonGraphic);
    VRELLIN_FIELD(renderTargetScale);
}

namespace {

glm::mat3 scaled(float scale) {
    // The constructor puts the scale on the whole diagonal; the last entry goes back to 1 so that
    // only x and y are scaled.
    glm::mat3 place(scale);
    place[2][2] = 1;
    return place;
}

} // namespace

std::optional<engine::Rect> UISkeletalDrawer::PoseBounds() {
    if (!skeletonGraphic || !skeletonGraphic->HasSkeleton())
        return std::nullopt;
    const auto pieces = engine::PoseMesh(skeletonGraphic->GetSkeleton());
    if (pieces.empty())
        return std::nullopt;
    // Starts from a real corner, not from zero, so a pose lying away from the origin does not get
    // a box stretched to reach it.
    engine::Rect bounds{pieces.front().corners[0], pieces.front().corners[0]};
    for (const auto& piece : pieces)
        for (glm::vec2 corner : piece.corners) {
            bounds.min = glm::min(bounds.min, corner);
            bounds.max = glm::max(bounds.max, corner);
        }
    // Corners come unscaled, so the graphic's scale is applied here just as Draw applies it to the
    // pose.
    return engine::Rect{bounds.min * skeletonGraphic->scale, bounds.max * skeletonGraphic->scale};
}

void UISkeletalDrawer::Start() {
    if (skeletonGraphic)
        skeletonGraphic->offscreen = true;
    MatchOriginSize();
}

void UISkeletalDrawer::MatchOriginSize() {
    if (!skeletonGraphic || !outputTargetImg)
        return;
    auto* output = dynamic_cast<engine::RectTransform*>(&outputTargetImg->GetTransform());
    if (!output)
        return;
    const auto bounds = PoseBounds();
    // A flat or empty pose would make the pivot division below meaningless. The cache is left as
    // it was, so Draw can still take bounds from a later pose.
    if (!bounds || bounds->Width() <= 0 || bounds->Height() <= 0) {
        output->SetSize({50, 50});
        output->pivot = {0.5f, 0.5f};
        return;
    }
    cachedRenderBounds = bounds;
    const glm::vec2 wanted = bounds->Size() * renderTargetScale;
    output->SetSize(wanted);
    output->SetPosition(skeletonGraphic->GetTransform().Position());
    // Puts the skeleton's origin on the pivot. Bounds from (-50, 0) to (50, 200) at scale 1.2 give
    // a 120 × 240 image and a pivot of (0.5, 0.083), which is 20 units above the bottom edge:
    // exactly the margin.
    output->pivot = glm::vec2(0.5f) - bounds->Center() / wanted;
}

void UISkeletalDrawer::PrepareRenderTextureFromRect(const engine::Rect& rect) {
    useTexture({std::max(1, static_cast<int>(std::ceil(rect.Width()))),
                std::max(1, static_cast<int>(std::ceil(rect.Height())))});
}

void UISkeletalDrawer::useTexture(glm::ivec2 pixels) {
    if (renderTexture && renderTexture->Size() == pixels)
        return;
    renderTexture = std::make_unique<engine::RenderTexture>(pixels);
    // A new size means a new texture object, so the image has to be pointed at it.
    if (outputTargetImg)
        outputTargetImg->SetTexture(renderTexture->Color());
}

void UISkeletalDrawer::Draw() {
    auto* renderer = UIShaders::Current();
    // Draw opens a pass of its own, so it does nothing while the renderer is already in one.
    if (!renderer || renderer->InPass() || !skeletonGraphic || !skeletonGraphic->IsActiveAndEnabled())
        return;
    if (!cachedRenderBounds)
        cachedRenderBounds = PoseBounds();
    if (!cachedRenderBounds)
        return;
    const auto target =
        SkeletalUI::RenderTargetFor(cachedRenderBounds->Center(), cachedRenderBounds->Size() * 0.5f, renderTargetScale);
    useTexture(target.pixels);
    // The view arrives as min x, max x, min y, max y and is regrouped into two corners.
    const engine::Rect view{{target.view.x, target.view.z}, {target.view.y, target.view.w}};
    renderer->Begin(renderTexture.get(), target.pixels, engine::OrthographicCamera::Showing(view));
    // Cleared to full transparency, so the margin and gaps between pieces show what lies behind
    // the image.
    renderer->Clear({0, 0, 0, 0});
    skeletonGraphic->DrawPose(*renderer, scaled(skeletonGraphic->scale));
    renderer->End();
    if (outputTargetImg)
        outputTargetImg->uvRect = {0, 0, 1, 1};
}
