#pragma once

#include "engine/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Graphic.h"

#include <memory>
#include <string>

/// An effect that draws its graphic through a material of its own, made from a UI shader when the effect is enabled
/// and let go when it is disabled. While it has none the graphic draws as it always does.
class UIEffectBase : public engine::Component {
public:
    engine::Graphic* GraphicComponent();
    const std::shared_ptr<engine::Material>& EffectMaterial() const { return effectMaterial; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    virtual std::string ShaderName() const = 0;
    /// A ready material to use in place of making one; none by default.
    virtual std::shared_ptr<engine::Material> SharedMaterial() const { return nullptr; }
    /// Writes the effect's values into `material`.
    virtual void SetupMaterial(engine::Material& material) = 0;
    /// Stores `value` when it differs and writes the material again; answers whether it changed.
    template <class T>
    bool ChangeProperty(T& field, const T& value) {
        if (field == value)
            return false;
        field = value;
        if (effectMaterial)
            SetupMaterial(*effectMaterial);
        return true;
    }
    void releaseMaterial();

private:
    engine::Handle<engine::Graphic> graphic;
    std::shared_ptr<engine::Material> effectMaterial;
    bool isUsingSharedMaterial = false;
};

/// A light band that sweeps across a sprite, back and forth.
class UIShineEffect : public UIEffectBase {
public:
    /// Location units a second.
    float speed = 1;
    /// Seconds of rest between sweeps.
    float delay = 0;
    bool loop = true;
    engine::Color shineColor = engine::Color::White();
    float shineLocation = 0.5f;
    /// In turns.
    float shineRotate = 0;
    float shineWidth = 0.05f;
    float shineGlow = 1;

    void SetSpeed(float value) { ChangeProperty(speed, value); }
    void SetDelay(float value) { ChangeProperty(delay, value); }
    void SetLoop(bool value) { ChangeProperty(loop, value); }
    void Play();
    void Stop();
    bool IsPlaying() const { return isPlaying; }
    float CurrentLocation() const { return currentLocation; }

    void Update() override;
    void OnDisable() override;

protected:
    std::string ShaderName() const override { return "Hidden/QKFX/UIShine"; }
    void SetupMaterial(engine::Material& material) override;

private:
    bool isPlaying = false;
    bool isWaiting = false;
    float currentLocation = 0;
    float delayTimer = 0;
    bool movingForward = true;
};

/// Darkens a raw image towards black at its edges.
class UIRawImageEdgeFadeEffect : public UIEffectBase {
public:
    /// Margins as fractions of the image.
    float horizontalFade = 0.18f;
    float verticalFade = 0.18f;
    float fadePower = 1.5f;
    float blackStrength = 1;

    void LateUpdate() override;
    void OnDisable() override;

protected:
    std::string ShaderName() const override { return "QKFX/UIRawEdgeFadeToBlack"; }
    void SetupMaterial(engine::Material& material) override;

private:
    glm::vec4 lastUvRect{};
};

/// Where a sprite lies in its texture, as fractions: min x, max x, min y, max y; the whole texture for a graphic
/// that is not an image with a sprite.
glm::vec4 SpriteBoundsOf(engine::Graphic* graphic);
