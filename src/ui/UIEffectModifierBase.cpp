/*
 * Drives a graphic's shader from a buffer of six floats that subclasses fill. Setters and the
 * running shine only mark the effect dirty; LateUpdate then calls Refresh, so several changes in
 * one frame cost one write. Refresh asks OnFillParameters for the values and copies them into the
 * material's uniforms. The material is made on the first enable that finds its shader and kept
 * through later disables, when it is only taken off the graphic.
 */
#include "ui/UIEffectModifierBase.h"

#include "ui/UIEffectBase.h"
#include "ui/UIShaders.h"

#include "engine/assets/Reflection.h"
#include "engine/async/Scheduler.h"

#include <numbers>

VRELLIN_COMPONENT(UIDissloveEffectModifier) {
    VRELLIN_FIELD(progress);
    VRELLIN_FIELD(edge);
}

VRELLIN_COMPONENT(UIShineEffectModifier) {
    VRELLIN_FIELD(speed);
    VRELLIN_FIELD(delay);
    VRELLIN_FIELD(loop);
    VRELLIN_FIELD(playOnEnable);
    VRELLIN_FIELD(shineLocation);
    VRELLIN_FIELD(shineRotate);
    VRELLIN_FIELD(shineWidth);
    VRELLIN_FIELD(shineGlow);
    VRELLIN_METHOD(Play);
    VRELLIN_METHOD(Stop);
}

engine::Graphic* UIEffectModifierBase::GraphicComponent() {
    if (!graphic)
        graphic = GetComponent<engine::Graphic>();
    return graphic.Get();
}

void UIEffectModifierBase::OnEnable() {
    // A shader that was not found leaves this null, so the next enable tries again.
    if (!material) {
        if (auto shader = UIShaders::Find(ShaderName())) {
            material = std::make_shared<engine::Material>();
            material->shader = std::move(shader);
        }
    }
    if (auto* target = GraphicComponent(); target && material)
        target->material = material;
    Refresh();
}

void UIEffectModifierBase::OnDisable() {
    // A material set by something else in the meantime is left on the graphic.
    if (auto* target = GraphicComponent(); target && target->material == material)
        target->material = nullptr;
}

void UIEffectModifierBase::LateUpdate() {
    if (dirty)
        Refresh();
}

void UIEffectModifierBase::Refresh() {
    dirty = false;
    // Clears slots a subclass does not fill: the dissolve writes two, so the other four read 0.
    paramBuffer.fill(0);
    OnFillParameters(paramBuffer);
    // Checked only after the buffer is filled, so Parameters() is current even without a material.
    if (!material)
        return;
    const glm::vec4 bounds = SpriteBoundsOf(GraphicComponent());
    material->uniforms["uParams"] = glm::vec4{paramBuffer[0], paramBuffer[1], paramBuffer[2], paramBuffer[3]};
    material->uniforms["uParamsMore"] = glm::vec4{paramBuffer[4], paramBuffer[5], 0, 0};
    // Reorders min x, max x, min y, max y into the lower corner followed by the upper one.
    material->uniforms["uBounds"] = glm::vec4{bounds.x, bounds.z, bounds.y, bounds.w};
    material->uniforms["uEdgeColor"] = glm::vec4{0.95f, 0.70f, 0.30f, 1};
    // The shine shader takes its values by name.
    material->uniforms["_ShineColor"] = glm::vec4{1, 1, 1, 1};
    // These names fit the slot order of UIShineEffectModifier::OnFillParameters, and the two must
    // change together. The dissolve's progress lands here too, but its shader declares none of
    // these uniforms.
    material->uniforms["_ShineLocation"] = paramBuffer[0];
    material->uniforms["_ShineWidth"] = paramBuffer[1];
    material->uniforms["_ShineGlow"] = paramBuffer[2];
    material->uniforms["_ShineRotate"] = paramBuffer[3];
    material->uniforms["_MinXUV"] = bounds.x;
    material->uniforms["_MaxXUV"] = bounds.y;
    material->uniforms["_MinYUV"] = bounds.z;
    material->uniforms["_MaxYUV"] = bounds.w;
}

void UIDissloveEffectModifier::SetProgress(float value) {
    if (value == progress)
        return;
    progress = value;
    SetDirty();
}

void UIDissloveEffectModifier::SetEdge(float value) {
    if (value == edge)
        return;
    edge = value;
    SetDirty();
}

void UIDissloveEffectModifier::OnFillParameters(std::array<float, PARAM_COUNT>& buffer) {
    buffer[0] = progress;
    buffer[1] = edge;
}

void UIShineEffectModifier::OnFillParameters(std::array<float, PARAM_COUNT>& buffer) {
    buffer[0] = isPlaying ? currentLocation : shineLocation;
    buffer[1] = shineWidth;
    buffer[2] = shineGlow;
    // Degrees to radians, so 90 becomes about 1.57; UIShineEffect takes its rotation in turns
    // instead.
    buffer[3] = shineRotate * std::numbers::pi_v<float> / 180;
}

void UIShineEffectModifier::OnEnable() {
    // The play state has to be settled before the base call, whose Refresh already reads it
    // through OnFillParameters.
    currentLocation = shineLocation;
    if (playOnEnable) {
        isPlaying = true;
        isWaiting = false;
        currentLocation = 0;
        delayTimer = 0;
    }
    UIEffectModifierBase::OnEnable();
}

void UIShineEffectModifier::OnDisable() {
    if (isPlaying)
        Stop();
    UIEffectModifierBase::OnDisable();
}

void UIShineEffectModifier::Play() {
    // Each Play starts a fresh sweep from 0, where the band lies just before the graphic.
    currentLocation = 0;
    delayTimer = 0;
    isPlaying = true;
    isWaiting = false;
    SetDirty();
}

// currentLocation keeps its value, but with isPlaying false the next Refresh writes shineLocation
// instead.
void UIShineEffectModifier::Stop() {
    isPlaying = false;
    isWaiting = false;
    delayTimer = 0;
    SetDirty();
}

void UIShineEffectModifier::OnShineLocationChanged() {
    currentLocation = shineLocation;
    SetDirty();
}

void UIShineEffectModifier::Update() {
    if (!isPlaying || speed == 0)
        return;
    const float delta = engine::Time::Delta();
    if (isWaiting) {
        delayTimer -= delta;
        if (delayTimer <= 0) {
            isWaiting = false;
            // Back to the start without marking dirty; the next Update moves the band and marks it
            // then. During the rest the band stays at 1, just past the graphic.
            currentLocation = 0;
            delayTimer = 0;
        }
        return;
    }
    currentLocation += speed * delta;
    // The write itself waits for LateUpdate, so it picks up whatever the lines below make of the
    // location.
    SetDirty();
    if (currentLocation < 1)
        return;
    // Overshoot is dropped: 0.98 plus a step of 0.05 ends at 1, not 1.03. Looping without a delay
    // then starts again from 0 in the same frame.
    currentLocation = 1;
    if (!loop)
        Stop();
    else if (delay > 0) {
        isWaiting = true;
        delayTimer = delay;
    } else
        currentLocation = 0;
}
