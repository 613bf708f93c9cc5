#pragma once

#include "engine/input/InputEvent.h"

union SDL_Event;

namespace engine {

/// Our event for an SDL event, if it is one of the player's devices. Opens and closes gamepads as they come and go.
/// `windowSize` is in SDL's window units and `screenSize` in pixels; they differ on dense displays.
std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, glm::vec2 windowSize, glm::vec2 screenSize);

} // namespace engine
