#pragma once

#include "engine/Color.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Image.h"

#include <memory>

/// Fills a backdrop behind a picture shown whole with a blurred, darkened copy of the same picture, cropped to cover
/// the backdrop. The copy is blurred once per picture into a small texture; crop and colour follow every frame.
/// Story pictures are whole textures, so the copy is the whole texture.
class UIBlurredBackdropEffect : public engine::Component {
public:
    engine::Handle<engine::RawImage> backdropTarget;
    float cacheResolutionScale = 0.35f;
    int maxCacheLongEdge = 1024;
    int blurIterations = 2;
    float blurIntensity = 1.2f;
    float backdropBrightness = 0.72f;
    float backdropAlpha = 1;
    bool syncForegroundPreserveAspect = true;

    void SetRuntimeActive(bool active);
    void RefreshBackdrop(bool regenerateTexture = true);
    void RefreshBackdropIfActive();
    engine::Image* SourceImage();

    /// The size of the blurred copy of a picture of `size` pixels.
    glm::ivec2 CopySize(glm::ivec2 size) const;
    /// The part of a picture of aspect `picture` that covers a backdrop of aspect `backdrop`.
    static glm::vec4 CoverCrop(float picture, float backdrop);
    const engine::RenderTexture* BlurredTexture() const { return blurred.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { blurred.reset(); }
    void LateUpdate() override;

private:
    void makeCopy(const engine::Sprite& sprite);
    void present();
    void clear();
    void hideTarget();
    glm::vec2 backdropSize() const;

    bool runtimeActive = false;
    engine::Handle<engine::Image> sourceImage;
    std::unique_ptr<engine::RenderTexture> blurred;
    std::shared_ptr<const engine::Sprite> lastSprite;
    glm::vec2 lastBackdropRectSize{};
    engine::Color lastSourceColor{0, 0, 0, 0};
    int lastBlurIterations = 0;
};
