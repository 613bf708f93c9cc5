#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"

#include <glm/vec2.hpp>

#include <functional>

/// Lets the player look around: the two look inputs swing the camera within its container, up to `zone` degrees
/// each way, at `speed` degrees a second for a full input. With gravity the camera drifts back to the middle,
/// at the same speed, while no input holds it. Switched off, it rests in the middle.
class CameraLookController {
public:
    struct State {
        bool enabled = false;
        bool gravity = false;
        glm::vec2 zone{0};
        glm::vec2 speed{0};
        friend bool operator==(const State&, const State&) = default;
    };

    /// `look` reads the two look inputs, each from -1 to 1, once a frame.
    CameraLookController(engine::Camera& camera, std::function<glm::vec2()> look);

    bool Enabled() const { return state.enabled; }
    void SetEnabled(bool enabled);
    glm::vec2 LookZone() const { return state.zone; }
    void SetLookZone(glm::vec2 zone) { state.zone = zone; }
    glm::vec2 LookSpeed() const { return state.speed; }
    void SetLookSpeed(glm::vec2 speed) { state.speed = speed; }
    bool Gravity() const { return state.gravity; }
    void SetGravity(bool gravity) { state.gravity = gravity; }
    const State& GetState() const { return state; }

    /// How far the camera is swung now, in degrees: x to the right, y up.
    glm::vec2 Position() const { return position; }
    /// One frame of `seconds`.
    void Update(float seconds);

private:
    void apply();

    engine::Handle<engine::Camera> camera;
    std::function<glm::vec2()> look;
    State state;
    glm::vec2 position{0};
};
