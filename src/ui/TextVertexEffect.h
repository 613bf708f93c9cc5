#pragma once

#include "engine/Color.h"
#include "engine/Delegate.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Label.h"

#include <array>
#include <vector>

/// Animates the characters inside the links "jitter" (shaken and tilted at random moments), "wave" (bobbing in a
/// travelling wave) and "neon" (colour cycling between two colours) of its label. It moves the label's built
/// characters, so the text and its layout never change. The wave and the neon run while it is enabled, their clocks
/// moving on by a frame's time after each link they animate, so that two waving links wave twice as fast; the
/// shiver starts when asked and runs until it is disabled.
class TextVertexEffect : public engine::Component {
public:
    float JitterAngleMultiplier = 1;
    float JitterCurveScale = 1;
    float WaveCurveScale = 1;
    float WaveHeight = 25;
    float WaveCycleCount = 6;
    engine::Color FromColor = engine::Color::White();
    engine::Color ToColor{0.5f, 0.5f, 0.5f, 1};
    float ColorCurveScale = 1;
    float ColorCycleCount = 6;

    /// Period 2, from 0 up to 1 and back.
    static float Triangle(float phase);

    /// Starts shaking the "jitter" links, from the next frame on.
    void AnimateJitter();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void remember();
    /// Each character taking part in the links named `id`, with its place in its link; `afterLink` runs once each
    /// link is done.
    template <class Visit, class AfterLink>
    void eachCharacter(std::string_view id, Visit visit, AfterLink afterLink);
    template <class Visit>
    void eachCharacter(std::string_view id, Visit visit) {
        eachCharacter(id, visit, [] {});
    }

    engine::Handle<engine::Label> label;
    engine::Subscription subscription;
    std::vector<std::array<engine::Vertex, 4>> rest;
    float waveTime = 0;
    float neonTime = 0;
    bool jittering = false;
    float jitterWait = 0;
    std::vector<glm::vec3> jitter;
};
