#pragma once

#include "engine/async/Scheduler.h"
#include "engine/input/Input.h"

#include <functional>
#include <optional>

namespace novel {

/// How the player is playing now, so prompts and focus can suit the device in their hands.
enum class InputMode { MouseAndKeyboard = 0, Gamepad = 1, Touch = 2 };

/// The mode that the devices used in this frame point to: the last one used wins, and a frame without input
/// points nowhere.
std::optional<InputMode> DetectInputMode(const engine::Input& input);

/// Follows the device the player last picked up: each frame, once the input is read, a mode other than the current
/// one is handed to `change`.
class InputModeDetector {
public:
    InputModeDetector(std::function<InputMode()> current, std::function<void(InputMode)> change);

    /// Looks at one frame's input; `Start` does this every frame.
    void Detect(const engine::Input& input);
    void Start();
    void Stop() { watching.reset(); }

private:
    std::function<InputMode()> current;
    std::function<void(InputMode)> change;
    std::optional<engine::PhaseHook> watching;
};

} // namespace novel
