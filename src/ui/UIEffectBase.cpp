/*
 * Lends a graphic a material built from a named UI shader for as long as an effect is enabled.
 * OnEnable obtains the material, lets the subclass fill it through SetupMaterial and then hands it
 * to the graphic; disabling or destroying takes it back. From then on the shine moves a single
 * uniform each frame, while the edge fade rewrites its whole set when the image's uvRect changes.
 * EffectMaterial() is null before enabling, after disabling and when no shader was found, so the
 * per-frame code checks it first.
 */
#include "ui/UIEffectBase.h"

#include "ui/UIShaders.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Scheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Image.h"

#include <numbers>

VRELLIN_COMPONENT(UIShineEffect) {
    VRELLIN_FIELD(speed);
    VRELLIN_FIELD(delay);
    VRELLIN_FIELD(loop);
    VRELLIN_FIELD(shineColor);
    VRELLIN_FIELD(shineLocation);
    VRELLIN_FIELD(shineRotate);
    VRELLIN_FIELD(shineWidth);
    VRELLIN_FIELD(shineGlow);
    VRELLIN_METHOD(Play);
    VRELLIN_METHOD(Stop);
}

VRELLIN_COMPONENT(UIRawImageEdgeFadeEffect) {
    VRELLIN_FIELD(horizontalFade);
    VRELLIN_FIELD(verticalFade);
    VRELLIN_FIELD(fadePower);
    VRELLIN_FIELD(blackStrength);
}

// The lookup is repeated while the handle is empty, so the result can still be null and callers
// check for that.
engine::Graphic* UIEffectBase::GraphicComponent() {
    if (!graphic)
        graphic = GetComponent<engine::Graphic>();
    return graphic.Get();
}

void UIEffectBase::OnEnable() {
    // Enabling again while a material is held keeps it, along with the values already written.
    if (effectMaterial)
        return;
    if (auto shared = SharedMaterial()) {
        effectMaterial = std::move(shared);
        isUsingSharedMaterial = true;
    } else {
        const std::string name = ShaderName();
        if (name.empty()) {
            engine::Log::Error("[UIEffectBase] ShaderName为空: {}", Name());
            return;
        }
        // Find also answers null when no renderer is in use, so an effect enabled too early stays
        // without a material until it is enabled again.
        auto shader = UIShaders::Find(name);
        if (!shader) {
            engine::Log::Error("[UIEffectBase] 无法找到Shader: {} on {}", name, Name());
            return;
        }
        effectMaterial = std::make_shared<engine::Material>();
        effectMaterial->shader = std::move(shader);
        isUsingSharedMaterial = false;
    }
    SetupMaterial(*effectMaterial);
    if (auto* target = GraphicComponent())
        target->material = effectMaterial;
}

void UIEffectBase::releaseMaterial() {
    if (!effectMaterial)
        return;
    // Takes back only this effect's own material; one that something else has since put on the
    // graphic stays.
    if (auto* target = GraphicComponent(); target && target->material == effectMaterial)
        target->material = nullptr;
    effectMaterial.reset();
    isUsingSharedMaterial = false;
}

void UIEffectBase::OnDisable() {
    releaseMaterial();
}

void UIEffectBase::OnDestroy() {
    // After OnDisable there is no material left, so this second release returns at once.
    releaseMaterial();
}

glm::vec4 SpriteBoundsOf(engine::Graphic* graphic) {
    auto* image = dynamic_cast<engine::Image*>(graphic);
    auto sprite = image ? image->CurrentSprite() : nullptr;
    if (!sprite || !sprite->texture)
        return {0, 1, 0, 1};
    // The rect holds x, y, width and height in pixels. A sprite at x 256, 128 wide, in a texture
    // 1024 wide gives 0.25 and 0.375.
    const glm::vec2 size = sprite->texture->Size();
    const float minX = static_cast<float>(sprite->rect.x) / size.x;
    const float minY = static_cast<float>(sprite->rect.y) / size.y;
    return {minX, minX + static_cast<float>(sprite->rect.z) / size.x, minY,
            minY + static_cast<float>(sprite->rect.w) / size.y};
}

void UIShineEffect::SetupMaterial(engine::Material& material) {
    const glm::vec4 bounds = SpriteBoundsOf(GraphicComponent());
    material.uniforms["_ShineColor"] = shineColor.ToVec4();
    // ChangeProperty can call this in mid-sweep, so a playing band keeps its current place instead
    // of jumping to the resting one.
    material.uniforms["_ShineLocation"] = isPlaying ? currentLocation : shineLocation;
    // Turns to radians: 0.25 becomes about 1.57, a quarter turn.
    material.uniforms["_ShineRotate"] = shineRotate * 2 * std::numbers::pi_v<float>;
    material.uniforms["_ShineWidth"] = shineWidth;
    material.uniforms["_ShineGlow"] = shineGlow;
    material.uniforms["_MinXUV"] = bounds.x;
    material.uniforms["_MaxXUV"] = bounds.y;
    material.uniforms["_MinYUV"] = bounds.z;
    material.uniforms["_MaxYUV"] = bounds.w;
}

// Leaves currentLocation and movingForward alone, so a sweep stopped at 0.4 goes on from 0.4 in
// the same direction.
void UIShineEffect::Play() {
    isPlaying = true;
    isWaiting = false;
    delayTimer = 0;
}

void UIShineEffect::Stop() {
    isPlaying = false;
    isWaiting = false;
    delayTimer = 0;
    if (EffectMaterial())
        EffectMaterial()->uniforms["_ShineLocation"] = shineLocation;
}

void UIShineEffect::OnDisable() {
    // Must come before the base call, which drops the material that Stop writes the resting
    // location to.
    Stop();
    UIEffectBase::OnDisable();
}

void UIShineEffect::Update() {
    if (!isPlaying || speed == 0 || !EffectMaterial())
        return;
    const float delta = engine::Time::Delta();
    if (isWaiting) {
        delayTimer -= delta;
        if (delayTimer <= 0) {
            isWaiting = false;
            delayTimer = 0;
        }
        // The frame that ends the rest does not move the band; the sweep goes on with the next
        // Update.
        return;
    }
    bool cycleDone = false;
    // The step depends on frame time: speed 0.5 over 0.02 seconds moves 0.01. The checks below pin
    // an overshoot to exactly 1 or 0.
    currentLocation += (movingForward ? 1 : -1) * speed * delta;
    if (movingForward && currentLocation >= 1) {
        currentLocation = 1;
        cycleDone = true;
    } else if (!movingForward && currentLocation <= 0) {
        currentLocation = 0;
        cycleDone = true;
    }
    EffectMaterial()->uniforms["_ShineLocation"] = currentLocation;
    if (!cycleDone)
        return;
    // Turned even when not looping, so after a single sweep from 0 to 1 the next Play runs from 1
    // back to 0.
    movingForward = !movingForward;
    if (!loop) {
        isPlaying = false;
    } else if (delay > 0) {
        isWaiting = true;
        delayTimer = delay;
    }
}

void UIRawImageEdgeFadeEffect::SetupMaterial(engine::Material& material) {
    auto* raw = dynamic_cast<engine::RawImage*>(GraphicComponent());
    lastUvRect = raw ? raw->uvRect : glm::vec4{};
    // The shader measures its margins inside this rectangle; without a raw image the full 0 to 1
    // range stands in.
    material.uniforms["_UvRect"] = raw ? raw->uvRect : glm::vec4{0, 0, 1, 1};
    material.uniforms["_HorizontalFade"] = horizontalFade;
    material.uniforms["_VerticalFade"] = verticalFade;
    material.uniforms["_FadePower"] = fadePower;
    material.uniforms["_BlackStrength"] = blackStrength;
}

void UIRawImageEdgeFadeEffect::LateUpdate() {
    auto* raw = dynamic_cast<engine::RawImage*>(GraphicComponent());
    // Fade margins would sit in the wrong place if the image's uvRect moved on and the uniform did
    // not, hence the comparison each frame.
    if (raw && EffectMaterial() && raw->uvRect != lastUvRect)
        SetupMaterial(*EffectMaterial());
}

void UIRawImageEdgeFadeEffect::OnDisable() {
    lastUvRect = {};
    UIEffectBase::OnDisable();
}
