/*
 * Moves and recolours the characters in a label's built mesh every frame, by the links they sit
 * in. When the label reports a text change, remember copies the corners of each character;
 * LateUpdate places characters from that copy and not from the last frame's positions, so offsets
 * do not add up. eachCharacter walks the links of one name and numbers the visible characters in
 * each, and that number sets the phase of wave and neon. Jitter offsets lie in an array parallel
 * to the copy.
 */
#include "ui/TextVertexEffect.h"

#include "engine/Clock.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Scheduler.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

VRELLIN_COMPONENT(TextVertexEffect) {
    VRELLIN_FIELD(JitterAngleMultiplier);
    VRELLIN_FIELD(JitterCurveScale);
    VRELLIN_FIELD(WaveCurveScale);
    VRELLIN_FIELD(WaveHeight);
    VRELLIN_FIELD(WaveCycleCount);
    VRELLIN_FIELD(FromColor);
    VRELLIN_FIELD(ToColor);
    VRELLIN_FIELD(ColorCurveScale);
    VRELLIN_FIELD(ColorCycleCount);
    VRELLIN_METHOD(AnimateJitter);
}

float TextVertexEffect::Triangle(float phase) {
    // Folds the phase into 0 to 2; floor, unlike truncation, does so for negative phases too.
    // Phase 2.5 folds to 0.5 and gives 0.5, and phase -0.5 folds to 1.5 and also gives 0.5.
    const float x = phase - 2 * std::floor(phase / 2);
    return 1 - std::abs(x - 1);
}

void TextVertexEffect::OnEnable() {
    label = GetComponent<engine::Label>();
    if (!label)
        return;
    // Subscribed before the rebuild is forced, so a change reported by that rebuild reaches
    // remember.
    subscription = label->textChanged.Listen([this] { remember(); }, this);
    label->ForceMeshUpdate();
}

void TextVertexEffect::OnDisable() {
    subscription.Reset();
    jittering = false;
}

void TextVertexEffect::AnimateJitter() {
    jittering = true;
    jitterWait = 0;
    if (label)
        label->ForceMeshUpdate();
}

void TextVertexEffect::remember() {
    rest.clear();
    for (const auto& character : label->Mesh().characters)
        rest.push_back(character.vertices);
    // Kept the same length as `rest`, because both are read with the same mesh index. The zero
    // wait makes the next jittering frame draw new offsets.
    jitter.assign(rest.size(), {});
    jitterWait = 0;
}

template <class Visit, class AfterLink>
void TextVertexEffect::eachCharacter(std::string_view id, Visit visit, AfterLink afterLink) {
    auto& mesh = label->Mesh();
    for (const auto& link : mesh.links) {
        if (link.id != id)
            continue;
        // `n` counts visible characters only, so hidden ones leave no gap in the wave, while `i`
        // is the index in the whole mesh. The loop also stops at the shorter of mesh and copy.
        int n = 0;
        for (std::size_t i = link.first; i < link.first + link.count && i < mesh.characters.size() && i < rest.size();
             ++i)
            if (mesh.characters[i].visible)
                visit(mesh.characters[i], rest[i], n++, i);
        afterLink();
    }
}

namespace {
/// Turns and moves a character about the middle of its resting box.
void place(engine::LaidOutCharacter& character, const std::array<engine::Vertex, 4>& rest, glm::vec2 offset,
           float degrees) {
    const glm::vec2 centre = (rest[0].position + rest[2].position) * 0.5f;
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians), s = std::sin(radians);
    for (int corner = 0; corner < 4; ++corner) {
        const glm::vec2 d = rest[corner].position - centre;
        character.vertices[corner].position = centre + offset + glm::vec2{c * d.x - s * d.y, s * d.x + c * d.y};
    }
}
/// A colour in eight bits a channel, halves going to the even neighbour (0.5 is 128, 0.3 is 76).
engine::Color32 eightBit(engine::Color colour) {
    const glm::vec4 channels = glm::clamp(colour.ToVec4(), 0.0f, 1.0f) * 255.0f;
    engine::Color32 bits;
    for (int channel = 0; channel < 4; ++channel)
        bits[channel] = static_cast<std::uint8_t>(std::nearbyint(channels[channel]));
    return bits;
}
} // namespace

void TextVertexEffect::LateUpdate() {
    if (!label)
        return;
    // Asked for before `rest` is read, so that if this call rebuilds the mesh and reports a
    // change, the copy is already fresh.
    label->Mesh();
    if (rest.empty())
        return;
    const float delta = engine::Time::Delta();
    auto& random = engine::Clocks::Random();

    if (jittering) {
        jitterWait -= delta;
        const bool jitterNow = jitterWait <= 0;
        if (jitterNow)
            jitterWait = random.Value() * 0.15f;
        // Offsets are drawn only when the wait runs out, but applied every frame. With Value()
        // between 0 and 1, shifts stay within ±JitterCurveScale and tilts within ±5 degrees times
        // JitterAngleMultiplier.
        eachCharacter("jitter", [&](engine::LaidOutCharacter& character, const auto& still, int, std::size_t i) {
            if (jitterNow)
                jitter[i] = {(random.Value() * 2 - 1) * JitterCurveScale, (random.Value() * 2 - 1) * JitterCurveScale,
                             (random.Value() * 10 - 5) * JitterAngleMultiplier};
            place(character, still, {jitter[i].x, jitter[i].y}, jitter[i].z);
        });
    }

    eachCharacter(
        "wave",
        [&](engine::LaidOutCharacter& character, const auto& still, int n, std::size_t) {
            // With the default scale of 1 and cycle count of 6, neighbours are 1/6 apart in phase,
            // so the wave repeats every 12 characters.
            const float y = Triangle(WaveCurveScale * (waveTime + static_cast<float>(n) / WaveCycleCount));
            // Smooths the triangle's corners, then spreads 0 to 1 over the full height both ways:
            // y = 0.25 gives s = 0.15625, which at height 25 is an offset of about -17.2.
            const float s = 3 * y * y - 2 * y * y * y;
            place(character, still, {0, WaveHeight * (2 * s - 1)}, 0);
        },
        [&] { waveTime += delta; });

    const engine::Color32 from = eightBit(FromColor);
    const engine::Color32 to = eightBit(ToColor);
    eachCharacter(
        "neon",
        [&](engine::LaidOutCharacter& character, const auto&, int n, std::size_t) {
            // The scale divides here, where the wave's multiplies: a larger ColorCurveScale slows
            // the cycle and widens it over more characters.
            const float t = std::clamp(Triangle((neonTime + static_cast<float>(n) / ColorCycleCount) / ColorCurveScale),
                                       0.0f, 1.0f);
            engine::Color32 colour;
            // The difference may be negative, and the fraction is cut off: from 255 to 128 at t =
            // 0.5 gives 191.5, stored as 191.
            for (int channel = 0; channel < 4; ++channel)
                colour[channel] = static_cast<std::uint8_t>(from[channel] + (to[channel] - from[channel]) * t);
            for (auto& vertex : character.vertices)
                vertex.color = colour;
        },
        [&] { neonTime += delta; });
}
