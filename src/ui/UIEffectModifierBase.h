#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Graphic.h"

#include <array>
#include <memory>

/// An effect whose six values travel with its own graphic rather than with a material other graphics share: it
/// gives the graphic a material of its own over the effect's shader and writes the values whenever they change.
/// The shader reads parameters 0 to 3 from `uParams` and 4 to 5 from `uParamsMore`, and finds the position inside
/// the rectangle from `uBounds`, the sprite's corners in its texture.
class UIEffectModifierBase : public engine::Component {
public:
    static constexpr int PARAM_COUNT = 6;

    /// Writes the values again at the end of this frame.
    void SetDirty() { dirty = true; }
    const std::array<float, PARAM_COUNT>& Parameters() const { return paramBuffer; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    virtual const char* ShaderName() const = 0;
    virtual void OnFillParameters(std::array<float, PARAM_COUNT>& buffer) = 0;
    engine::Graphic* GraphicComponent();
    void Refresh();

private:
    engine::Handle<engine::Graphic> graphic;
    std::shared_ptr<engine::Material> material;
    std::array<float, PARAM_COUNT> paramBuffer{};
    bool dirty = true;
};

/// Eats its graphic away: `progress` 0 shows all of it, 1 none; the edge of what remains glows.
class UIDissloveEffectModifier : public UIEffectModifierBase {
public:
    float Progress() const { return progress; }
    void SetProgress(float value);
    float Edge() const { return edge; }
    void SetEdge(float value);

    float progress = 0;
    float edge = 0.05f;

protected:
    const char* ShaderName() const override { return "QKFX/UIDissolve"; }
    void OnFillParameters(std::array<float, PARAM_COUNT>& buffer) override;
};

/// A light band that sweeps across its graphic from one side to the other, and again.
class UIShineEffectModifier : public UIEffectModifierBase {
public:
    float speed = 1;
    float delay = 0;
    bool loop = true;
    bool playOnEnable = false;
    float shineLocation = 0.5f;
    /// Degrees.
    float shineRotate = 0;
    float shineWidth = 0.05f;
    float shineGlow = 1;

    void Play();
    void Stop();
    void OnShineLocationChanged();
    bool IsPlaying() const { return isPlaying; }
    float CurrentLocation() const { return currentLocation; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    const char* ShaderName() const override { return "Hidden/QKFX/UIShine"; }
    void OnFillParameters(std::array<float, PARAM_COUNT>& buffer) override;

private:
    bool isPlaying = false;
    bool isWaiting = false;
    float currentLocation = 0;
    float delayTimer = 0;
};
