/*
 * Keeps one vector of particles in the object's space and carries it from emission to drawing.
 * Each frame Update hands the clock's step to Simulate, which ages and moves what is in flight,
 * drops what has expired and then emits. Draw turns the survivors into a single batch of quads.
 */
#include "engine/widgets/ParticleSystem.h"

#include "engine/Clock.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Scheduler.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/TextureAssets.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

VRELLIN_COMPONENT(ParticleSystem) {
    VRELLIN_INHERIT(SceneRenderer);
    VRELLIN_FIELD(sprite);
    VRELLIN_FIELD(rate);
    VRELLIN_FIELD(lifetime);
    VRELLIN_FIELD(startSpeed);
    VRELLIN_FIELD(direction);
    VRELLIN_FIELD(spread);
    VRELLIN_FIELD(startSize);
    VRELLIN_FIELD(endSize);
    VRELLIN_FIELD(startColor);
    VRELLIN_FIELD(endColor);
    VRELLIN_FIELD(gravity);
    VRELLIN_FIELD(maxParticles);
    VRELLIN_FIELD(playOnEnable);
    VRELLIN_METHOD(Play);
    VRELLIN_METHOD(Stop);
    VRELLIN_METHOD(Clear);
}

void ParticleSystem::Clear() {
    particles.clear();
    // Forgets the fraction of a particle still due, so a later start does not emit early.
    owed = 0;
}

void ParticleSystem::OnEnable() {
    emitting = playOnEnable;
}

void ParticleSystem::OnDisable() {
    emitting = false;
    Clear();
    // Clearing keeps the vector's capacity; this asks for the memory back as well.
    particles.shrink_to_fit();
}

void ParticleSystem::Update() {
    Simulate(Time::Delta());
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0)
        return;
    for (auto& particle : particles) {
        particle.age += seconds;
        // Uses the velocity from before this step, so it must come before the velocity changes.
        // With constant gravity the path then does not depend on frame length: from rest at -100,
        // one second gives -50 in one step or in two halves.
        particle.position += particle.velocity * seconds + gravity * (0.5f * seconds * seconds);
        particle.velocity += gravity * seconds;
    }
    std::erase_if(particles, [this](const Particle& particle) { return particle.age >= lifetime; });
    if (!emitting || rate <= 0 || lifetime <= 0)
        return;
    // A rate of 10 over 0.25 seconds owes 2.5: two are emitted and 0.5 waits for the next step.
    owed += rate * seconds;
    // The debt is paid down even when the limit blocks emission, so no burst follows once room
    // appears.
    for (; owed >= 1; owed -= 1)
        if (static_cast<int>(particles.size()) < maxParticles)
            emit();
}

void ParticleSystem::emit() {
    auto& random = Clocks::Random();
    const float angle = glm::radians(direction + (random.Value() - 0.5f) * spread);
    particles.push_back({{}, startSpeed * glm::vec2{std::cos(angle), std::sin(angle)}, 0});
}

void ParticleSystem::Draw(GraphicDrawContext& context) {
    if (particles.empty())
        return;
    if (!sprite.IsEmpty() && sprite.name != loadedName) {
        shown = std::make_shared<Sprite>(Sprite::Whole(LoadTextureAsset(sprite.name)));
        loadedName = sprite.name;
    }
    const Sprite whole = shown ? *shown : Sprite::Whole(context.renderer.White());
    const glm::mat3 world = GetTransform().WorldMatrix();
    Quads quads;
    quads.reserve(particles.size() * 4);
    for (const auto& particle : particles) {
        const float t = std::clamp(particle.age / lifetime, 0.0f, 1.0f);
        const float half = (startSize + (endSize - startSize) * t) * 0.5f;
        const glm::vec4 colour =
            glm::mix(startColor.ToVec4(), endColor.ToVec4(), t) * glm::vec4{1, 1, 1, context.alpha};
        AppendSimpleSprite(quads, whole, {particle.position - half, particle.position + half}, ToColor32(colour));
    }
    // The corners were built in the object's space, so its position, turn and scale are applied
    // here.
    for (auto& vertex : quads)
        vertex.position = glm::vec2(world * glm::vec3(vertex.position, 1));
    context.list.Add(whole.texture, context.renderer.DefaultMaterial(), quads);
}

} // namespace engine
