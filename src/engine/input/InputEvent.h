#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// clang-format off
/// Everything that is either up or down: keys, mouse buttons and gamepad buttons.
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Enter, Escape, Space, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Left, Right, Up, Down, Minus, Equals, Backquote,
    LeftCtrl, RightCtrl, LeftShift, RightShift, LeftAlt, RightAlt,
    MouseLeft, MouseRight, MouseMiddle,
    PadSouth, PadEast, PadWest, PadNorth, PadLeftShoulder, PadRightShoulder, PadSelect, PadStart,
    PadLeft, PadRight, PadUp, PadDown,
    Count
};
// clang-format on

/// Sticks run from -1 to 1 with y up, triggers from 0 to 1.
enum class PadAxis { LeftStickX, LeftStickY, RightStickX, RightStickY, LeftTrigger, RightTrigger, Count };

enum class Device { Mouse, Touchscreen, Keyboard, Gamepad };

enum class TouchPhase { Began, Moved, Ended };

/// The key with the enumerator's name; "Ctrl", "Shift" and "Alt" are the left ones, and "0" to "9" the digits.
std::optional<Key> ParseKey(std::string_view name);
Device DeviceOf(Key key);

struct KeyChanged {
    Key key;
    bool down;
    /// The keyboard repeats a key that is held.
    bool repeat = false;
};

/// Positions are screen pixels from the lower left corner.
struct MouseMoved {
    glm::vec2 position;
};

/// In notches; up and right are positive.
struct WheelTurned {
    glm::vec2 delta;
};

struct TouchChanged {
    std::int64_t finger;
    TouchPhase phase;
    glm::vec2 position;
};

struct TextTyped {
    std::string text;
};

/// What the input method shows before the player commits it; empty when the composition has ended.
struct TextComposed {
    std::string text;
    /// In code points.
    int cursor = 0;
};

struct PadAxisMoved {
    PadAxis axis;
    float value;
};

struct PadConnected {
    std::string name;
};

struct PadDisconnected {};

using InputEvent = std::variant<KeyChanged, MouseMoved, WheelTurned, TouchChanged, TextTyped, TextComposed,
                                PadAxisMoved, PadConnected, PadDisconnected>;

} // namespace engine
