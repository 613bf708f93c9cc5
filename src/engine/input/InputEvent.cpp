/*
 * Converts between key names, keys and devices by position in the Key enumeration. The name table
 * has to list the keys in the enumeration's order; the assertion checks only that the counts
 * agree, so two swapped names would still compile.
 */
#include "engine/input/InputEvent.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// clang-format off
constexpr auto keyNames = std::to_array<std::string_view>({
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Enter", "Escape", "Space", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "Left", "Right", "Up", "Down", "Minus", "Equals", "Backquote",
    "LeftCtrl", "RightCtrl", "LeftShift", "RightShift", "LeftAlt", "RightAlt",
    "MouseLeft", "MouseRight", "MouseMiddle",
    "PadSouth", "PadEast", "PadWest", "PadNorth", "PadLeftShoulder", "PadRightShoulder", "PadSelect", "PadStart",
    "PadLeft", "PadRight", "PadUp", "PadDown",
});
// clang-format on
static_assert(keyNames.size() == static_cast<std::size_t>(Key::Count));

} // namespace

std::optional<Key> ParseKey(std::string_view name) {
    // The prefixed name is no alias itself, so this recurses once: "Ctrl" becomes "LeftCtrl".
    if (name == "Ctrl" || name == "Shift" || name == "Alt")
        return ParseKey("Left" + std::string(name));
    const auto found = std::ranges::find(keyNames, name);
    if (found == keyNames.end())
        return std::nullopt;
    // The index is the key: "C" is at 2, and "0" at 26, right after the letters. Case matters.
    return static_cast<Key>(found - keyNames.begin());
}

Device DeviceOf(Key key) {
    // Gamepad buttons follow mouse buttons, which follow the keyboard, so two comparisons suffice.
    // A new key has to go into its device's run.
    if (key >= Key::PadSouth)
        return Device::Gamepad;
    return key >= Key::MouseLeft ? Device::Mouse : Device::Keyboard;
}

} // namespace engine
