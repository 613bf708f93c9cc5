/*
 * Derives the input mode from the last device used and reports it through `change` when it differs
 * from what `current` returns, asked afresh on each detection.
 */
#include "novel/input/InputModeDetector.h"

namespace novel {

std::optional<InputMode> DetectInputMode(const engine::Input& input) {
    const engine::Device device = input.LastDevice();
    // The last device is remembered across idle frames, so without this check a frame with no
    // input would still name a mode.
    if (!input.WasUsed(device))
        return std::nullopt;
    switch (device) {
    case engine::Device::Touchscreen: return InputMode::Touch;
    case engine::Device::Gamepad: return InputMode::Gamepad;
    case engine::Device::Mouse:
    case engine::Device::Keyboard: break;
    }
    return InputMode::MouseAndKeyboard;
}

InputModeDetector::InputModeDetector(std::function<InputMode()> current, std::function<void(InputMode)> change)
    : current(std::move(current)), change(std::move(change)) {}

void InputModeDetector::Detect(const engine::Input& input) {
    if (auto mode = DetectInputMode(input); mode && *mode != current())
        change(*mode);
}

void InputModeDetector::Start() {
    watching =
        engine::Scheduler::Instance().OnPhase(engine::Phase::Input, [this] { Detect(engine::Input::Instance()); });
}

} // namespace novel
