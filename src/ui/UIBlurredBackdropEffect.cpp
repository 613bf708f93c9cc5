/*
 * Fills a backdrop with a small blurred copy of the sprite shown by the image on the same object,
 * cropped to cover and tinted by that image's colour. `RefreshBackdrop` records what it saw in the
 * `last` fields, remakes the copy if asked and calls `present`. `LateUpdate` compares the live
 * values with those fields to choose between a new copy and a mere new crop and tint.
 */
#include "ui/UIBlurredBackdropEffect.h"

#include "ui/UIShaders.h"

#include "engine/assets/Reflection.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

VRELLIN_COMPONENT(UIBlurredBackdropEffect) {
    VRELLIN_FIELD(backdropTarget);
    VRELLIN_FIELD(cacheResolutionScale);
    VRELLIN_FIELD(maxCacheLongEdge);
    VRELLIN_FIELD(blurIterations);
    VRELLIN_FIELD(blurIntensity);
    VRELLIN_FIELD(backdropBrightness);
    VRELLIN_FIELD(backdropAlpha);
    VRELLIN_FIELD(syncForegroundPreserveAspect);
    VRELLIN_METHOD(SetRuntimeActive);
    VRELLIN_METHOD(RefreshBackdropIfActive);
}

namespace {
// Compares the squared length, so a difference of about 0.00001 or more counts as a change.
bool differs(glm::vec4 a, glm::vec4 b) {
    const glm::vec4 d = a - b;
    return glm::dot(d, d) >= 1e-10f;
}
} // namespace

engine::Image* UIBlurredBackdropEffect::SourceImage() {
    if (!sourceImage)
        sourceImage = GetComponent<engine::Image>();
    return sourceImage.Get();
}

// Keeps the picture's proportions: 1024x512 at scale 0.25 with a cap of 512 gives 256x128. The
// long edge is raised to 128 first and capped last, so a lower cap wins; each side is then at
// least 16.
glm::ivec2 UIBlurredBackdropEffect::CopySize(glm::ivec2 size) const {
    const float longEdge = static_cast<float>(std::max(size.x, size.y));
    const float target =
        std::min(std::max(longEdge * cacheResolutionScale, 128.0f), static_cast<float>(maxCacheLongEdge));
    const float k = target / std::max(longEdge, 1.0f);
    return {std::max(16, static_cast<int>(std::nearbyint(static_cast<float>(size.x) * k))),
            std::max(16, static_cast<int>(std::nearbyint(static_cast<float>(size.y) * k)))};
}

// Takes width-to-height ratios and returns offset and size in texture fractions. Picture 2 on
// backdrop 1 gives k = 0.5 and (0.25, 0, 0.5, 1), the middle half of the width.
glm::vec4 UIBlurredBackdropEffect::CoverCrop(float picture, float backdrop) {
    if (picture > backdrop) {
        const float k = std::clamp(backdrop / picture, 0.0f, 1.0f);
        return {(1 - k) / 2, 0, k, 1};
    }
    if (picture < backdrop) {
        const float k = std::clamp(picture / backdrop, 0.0f, 1.0f);
        return {0, (1 - k) / 2, 1, k};
    }
    return {0, 0, 1, 1};
}

glm::vec2 UIBlurredBackdropEffect::backdropSize() const {
    if (backdropTarget)
        return backdropTarget->Rect().Size();
    if (sourceImage)
        return sourceImage->Rect().Size();
    return {};
}

void UIBlurredBackdropEffect::hideTarget() {
    if (backdropTarget)
        backdropTarget->GetGameObject().SetActive(false);
}

// The target lets go of the texture before the copy that owns it is freed.
void UIBlurredBackdropEffect::clear() {
    if (backdropTarget) {
        backdropTarget->SetTexture(nullptr);
        backdropTarget->uvRect = {0, 0, 1, 1};
    }
    blurred.reset();
}

// While the component is disabled only the flag is stored; `OnEnable` acts on it later.
void UIBlurredBackdropEffect::SetRuntimeActive(bool active) {
    runtimeActive = active;
    if (!active) {
        clear();
        hideTarget();
    } else if (IsActiveAndEnabled()) {
        RefreshBackdrop(true);
    }
}

void UIBlurredBackdropEffect::RefreshBackdropIfActive() {
    if (runtimeActive)
        RefreshBackdrop(true);
    else
        hideTarget();
}

void UIBlurredBackdropEffect::RefreshBackdrop(bool regenerateTexture) {
    auto* source = SourceImage();
    if (!runtimeActive || !backdropTarget || !source) {
        hideTarget();
        return;
    }
    if (syncForegroundPreserveAspect)
        source->preserveAspect = true;
    // Recorded before the exit for a missing sprite, so `LateUpdate` does not see the same absence
    // as a change every frame.
    lastSprite = source->CurrentSprite();
    lastBackdropRectSize = backdropSize();
    lastSourceColor = source->color;
    lastBlurIterations = blurIterations;
    if (!lastSprite) {
        clear();
        return;
    }
    if (regenerateTexture)
        makeCopy(*lastSprite);
    present();
}

void UIBlurredBackdropEffect::makeCopy(const engine::Sprite& sprite) {
    auto* renderer = UIShaders::Current();
    if (!sprite.texture || !renderer) {
        clear();
        return;
    }
    glm::ivec2 size{sprite.rect.z, sprite.rect.w};
    if (size.x <= 0 || size.y <= 0)
        size = sprite.texture->Size();
    const glm::ivec2 copy = CopySize(size);
    // The render texture is reused while the size stays the same, and blurred into again.
    if (!blurred || blurred->Size() != copy)
        blurred = std::make_unique<engine::RenderTexture>(copy);
    // Each pass widens the blur; the intensity scales the radius in copy pixels.
    engine::Blur(*renderer, sprite.texture, *blurred,
                 blurIntensity * 6.0f * static_cast<float>(std::max(1, blurIterations)));
}

// Needs `lastSprite` to hold a value, which `RefreshBackdrop` checks first. The object is shown
// last, once its texture, crop and colour are set.
void UIBlurredBackdropEffect::present() {
    if (!backdropTarget)
        return;
    if (blurred)
        backdropTarget->SetTexture(blurred->Color());
    const auto& sprite = *lastSprite;
    const float picture = sprite.rect.w > 0 ? static_cast<float>(sprite.rect.z) / static_cast<float>(sprite.rect.w) : 1;
    const glm::vec2 size = lastBackdropRectSize;
    // A backdrop without height takes the picture's own ratio, which means no crop.
    const float backdrop = size.y > 0 ? size.x / size.y : picture;
    backdropTarget->uvRect = CoverCrop(picture, backdrop);
    const auto& color = lastSourceColor;
    backdropTarget->color = {color.r * backdropBrightness, color.g * backdropBrightness, color.b * backdropBrightness,
                             color.a * backdropAlpha};
    backdropTarget->GetGameObject().SetActive(true);
}

void UIBlurredBackdropEffect::OnEnable() {
    if (auto* source = SourceImage(); source && syncForegroundPreserveAspect)
        source->preserveAspect = true;
    RefreshBackdropIfActive();
}

// Leaves `runtimeActive` alone, so enabling the component again brings the backdrop back.
void UIBlurredBackdropEffect::OnDisable() {
    clear();
    hideTarget();
    lastSprite.reset();
    lastSourceColor = {0, 0, 0, 0};
    lastBackdropRectSize = {};
}

// Watches the sprite, blur iterations, backdrop size and source colour. Changes to other settings,
// such as `blurIntensity`, wait for the next refresh that uses them.
void UIBlurredBackdropEffect::LateUpdate() {
    auto* source = SourceImage();
    if (!runtimeActive || !source)
        return;
    if (syncForegroundPreserveAspect)
        source->preserveAspect = true;
    if (source->CurrentSprite() != lastSprite || blurIterations != lastBlurIterations)
        RefreshBackdrop(true);
    else if (differs(glm::vec4(backdropSize(), 0, 0), glm::vec4(lastBackdropRectSize, 0, 0)) ||
             differs(source->color.ToVec4(), lastSourceColor.ToVec4()))
        RefreshBackdrop(false);
}
