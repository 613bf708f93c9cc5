/*
 * Turns two look inputs into a swing that Update integrates frame by frame and apply writes to the
 * camera's local rotation; switching off zeroes the swing at once.
 */
#include "story/camera/CameraLookController.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

CameraLookController::CameraLookController(engine::Camera& camera, std::function<glm::vec2()> look)
    : camera(camera), look(std::move(look)) {}

void CameraLookController::SetEnabled(bool enabled) {
    state.enabled = enabled;
    if (!enabled) {
        position = {0, 0};
        apply();
    }
}

void CameraLookController::Update(float seconds) {
    if (!state.enabled)
        return;
    glm::vec2 input = look ? glm::clamp(look(), -1.0f, 1.0f) : glm::vec2{0};
    for (int axis = 0; axis < 2; ++axis) {
        float& at = position[axis];
        float step = state.speed[axis] * seconds;
        // Without input, gravity removes at most what is left: 3 degrees with a step of 5 lands on
        // 0.
        if (input[axis] != 0)
            at += input[axis] * step;
        else if (state.gravity)
            at -= std::copysign(std::min(std::abs(at), step), at);
        // Dropping the zone's sign keeps the bounds ordered, as clamp requires.
        at = std::clamp(at, -std::abs(state.zone[axis]), std::abs(state.zone[axis]));
    }
    apply();
}

void CameraLookController::apply() {
    // Looking up tilts the camera back about x; looking right turns it about y.
    if (auto* target = camera.Get())
        target->localRotation = {-position.y, position.x, 0};
}
