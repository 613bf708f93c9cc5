/*
 * Renders a template's canvas area into a texture, either one handed in at construction or one
 * made on the first drawing and replaced when the pixel size changes. DrawTo looks up the skeleton
 * and canvas on each call and leaves the texture untouched when either can't be drawn.
 */
#include "novel/actors/SkeletalDrawer.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/RectTransform.h"

#include <glm/matrix.hpp>

#include <cmath>

namespace novel {

SkeletalDrawer::SkeletalDrawer(SkeletalController& controller, ActorPicture& picture,
                               std::shared_ptr<engine::RenderTexture> target)
    : controller(controller), picture(picture), texture(std::move(target)), given(texture != nullptr) {}

SkeletalDrawer::~SkeletalDrawer() = default;

glm::ivec2 SkeletalDrawer::TextureSize(glm::vec2 size, float pixelsPerUnit) {
    // nearbyint rounds halves to even under the default rounding mode.
    return {static_cast<int>(std::nearbyint(size.x * pixelsPerUnit)),
            static_cast<int>(std::nearbyint(size.y * pixelsPerUnit))};
}

void SkeletalDrawer::DrawTo(engine::Renderer& renderer, float pixelsPerUnit) {
    auto* skeleton = controller ? controller->SkeletonRenderer() : nullptr;
    auto* canvas = controller ? controller->Canvas() : nullptr;
    if (!skeleton || !canvas || !skeleton->IsActiveAndEnabled() || !skeleton->HasSkeleton())
        return;
    // A given texture keeps its own size and pixelsPerUnit plays no part. Otherwise 600 by 800
    // units at 1.5 make 900 by 1200 pixels.
    auto pixels = given ? texture->Size() : TextureSize(canvas->size, pixelsPerUnit);
    if (pixels.x <= 0 || pixels.y <= 0)
        return;
    if (!given && (!texture || texture->Size() != pixels)) {
        texture = std::make_shared<engine::RenderTexture>(pixels, engine::TextureFilter::Nearest);
        if (picture) {
            // A new texture has to be handed to the picture again, since the picture would
            // otherwise go on showing the replaced one.
            picture->SetTexture(texture->Color());
            // A texture pixel is a design unit on screen.
            if (auto* rect = dynamic_cast<engine::RectTransform*>(&picture->GetTransform()))
                rect->sizeDelta = pixels;
        }
    }
    // The skeleton stands on the canvas's lower edge, in its own units wherever its object is.
    engine::OrthographicCamera view{canvas->offset + glm::vec2(0, canvas->size.y / 2), canvas->size};
    renderer.Begin(texture.get(), pixels, view);
    renderer.Clear({0, 0, 0, 0});
    // The inverse world matrix cancels the object's own placement, so moving, scaling or turning
    // the actor doesn't shift the skeleton within its texture.
    skeleton->Draw(renderer, glm::inverse(skeleton->GetTransform().WorldMatrix()));
    renderer.End();
    if (picture && !given)
        picture->MarkDrawn();
}

void SkeletalDrawer::Clear() {
    if (texture)
        texture->Clear();
}

} // namespace novel
