#pragma once

#include "engine/Color.h"
#include "engine/assets/FieldReaders.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/SceneRenderer.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Sprites that fly out from its object on the game clock: `rate` a second, each living `lifetime` seconds, leaving
/// at `startSpeed` in a direction up to half of `spread` degrees either side of `direction`, pulled by `gravity`,
/// and going from the start to the end size and colour over its life. Its particles move in the object's space and
/// its randomness comes from the game's random source, so a run on the same clock and seed looks the same. It
/// works only while active and enabled: switched off, it drops its particles and costs nothing.
class ParticleSystem : public SceneRenderer {
public:
    struct Particle {
        glm::vec2 position{};
        glm::vec2 velocity{};
        float age = 0;
    };

    /// The picture of each particle; a plain square without one.
    AssetName sprite;
    /// Particles a second while emitting.
    float rate = 10;
    /// Seconds.
    float lifetime = 1;
    /// Units a second.
    float startSpeed = 200;
    /// Degrees counter-clockwise from the object's x axis: 90 is up.
    float direction = 90;
    /// Degrees; 360 sends them every way.
    float spread = 30;
    float startSize = 24;
    float endSize = 24;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    /// Units a second, each second.
    glm::vec2 gravity{0, 0};
    /// The most alive at once; emitting pauses while they are all in flight.
    int maxParticles = 500;
    /// Emits from the moment it is enabled.
    bool playOnEnable = true;

    /// Starts emitting.
    void Play() { emitting = true; }
    /// Stops emitting; what is in flight lives out its life.
    void Stop() { emitting = false; }
    void Clear();
    bool IsEmitting() const { return emitting; }
    const std::vector<Particle>& Particles() const { return particles; }
    /// Ages, moves and emits by `seconds`, as a frame of that length does.
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(GraphicDrawContext& context) override;

private:
    void emit();

    std::vector<Particle> particles;
    float owed = 0;
    bool emitting = false;
    std::shared_ptr<const Sprite> shown;
    std::string loadedName;
};

} // namespace engine
