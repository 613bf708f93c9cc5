/*
 * Steps one particle system through frames of fixed length and checks how many particles live,
 * where they are and what gets drawn. Ten a second over frames of a tenth gives one birth a frame,
 * which makes ages and counts exact. Living particles are read from the component, while drawn
 * ones are counted by collecting the canvas's passes.
 */
#include "EngineTest.h"
#include "GlContext.h"

#include "engine/scene/GameObject.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/ParticleSystem.h"
#include "engine/widgets/RectTransform.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace engine {
namespace {

/// One particle system on a canvas, run in frames of a tenth of a second.
class ParticleSystemTest : public EngineTest {
protected:
    ParticleSystemTest() {
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        auto& object = GameObject::Create("Sparks", root);
        object.AddComponent<RectTransform>();
        particles = &object.AddComponent<ParticleSystem>();
        particles->rate = 10;
        particles->lifetime = 1;
        particles->startSpeed = 100;
        particles->spread = 0;
        // The loop's first frame only starts its clock.
        RunFrames(1);
    }
    // The length is passed explicitly because the sums in the tests rest on it.
    void Tenths(int count) { RunFrames(count, std::chrono::milliseconds(100)); }
    // Adds up the quads over the passes, so the count does not depend on how the canvas splits
    // them.
    std::size_t Drawn() {
        std::size_t quads = 0;
        for (const auto& pass : drawer.Collect(testing::GlContext::Get().renderer))
            quads += pass.list.QuadCount();
        return quads;
    }

    GameObject& root = GameObject::Create("Canvas");
    ParticleSystem* particles = nullptr;
    CanvasDrawer drawer;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateFallsUnderGravityAndDiesAtTheEndOfItsLife) {
    particles->gravity = {0, -200};
    // The first particle is born in the first of the five frames with no age yet, so four frames
    // have aged it to 0.4.
    Tenths(5);
    ASSERT_EQ(particles->Particles().size(), 5u);
    const auto& oldest = particles->Particles().front();
    EXPECT_NEAR(oldest.age, 0.4f, 1e-5f);
    // Thrown up at 100 a second, pulled down at 200 a second each second: 100 × 0.4 − 100 × 0.4².
    EXPECT_NEAR(oldest.position.y, 24, 1e-3f);
    EXPECT_NEAR(oldest.position.x, 0, 1e-3f);
    EXPECT_EQ(Drawn(), 5u) << "each particle is one quad of the canvas";

    // Births and deaths balance at rate × lifetime = 10 × 1 particles.
    Tenths(20);
    EXPECT_EQ(particles->Particles().size(), 10u) << "as many die each second as are born";
    // Stop ends the births alone. Of the ten in flight five pass their second of life in the next
    // five frames, and the rest in the five after.
    particles->Stop();
    Tenths(5);
    EXPECT_EQ(particles->Particles().size(), 5u) << "what is in flight lives out its life";
    Tenths(5);
    EXPECT_TRUE(particles->Particles().empty());

    particles->Play();
    Tenths(3);
    // Unlike Stop, this empties the list at once, before another frame runs.
    particles->SetEnabled(false);
    EXPECT_TRUE(particles->Particles().empty()) << "switched off, it drops its particles";
    Tenths(3);
    EXPECT_EQ(Drawn(), 0u);
    particles->SetEnabled(true);
    Tenths(2);
    EXPECT_EQ(particles->Particles().size(), 2u) << "and starts afresh when switched on";
}

TEST_F(ParticleSystemTest, LeavesWithinItsSpreadAndRepeatsOnTheSameSeed) {
    particles->rate = 100;
    // The whole angle in degrees, half to each side of straight up, so directions lie between 60
    // and 120.
    particles->spread = 60;
    const auto run = [&] {
        // Setting the shared generator back gives both runs the same draws, and Clear removes the
        // first run's particles, so the two lists can be compared for equality.
        random = DefaultRandom(11);
        particles->Clear();
        // Two tenths at 100 a second give the 20 particles expected below.
        Tenths(2);
        std::vector<glm::vec2> velocities;
        for (const auto& particle : particles->Particles())
            velocities.push_back(particle.velocity);
        return velocities;
    };
    const auto first = run();
    ASSERT_EQ(first.size(), 20u);
    // Both start at the far end of the range, so the first angle replaces them.
    float least = 180, most = 0;
    for (glm::vec2 velocity : first) {
        // No gravity is set in this test, so a particle keeps the speed it started with.
        EXPECT_NEAR(glm::length(velocity), 100, 1e-3f);
        const float angle = glm::degrees(std::atan2(velocity.y, velocity.x));
        least = std::min(least, angle);
        most = std::max(most, angle);
    }
    EXPECT_GE(least, 60);
    EXPECT_LE(most, 120);
    EXPECT_GT(most - least, 30) << "spread out, not in a line";
    EXPECT_EQ(run(), first);
}

} // namespace
} // namespace engine
