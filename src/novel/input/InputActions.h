#pragma once

#include "engine/input/Input.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace novel {

/// The primary touch held down.
struct TouchBinding {
    friend bool operator==(const TouchBinding&, const TouchBinding&) = default;
};
/// The vertical turn of the mouse wheel in this frame.
struct WheelBinding {
    friend bool operator==(const WheelBinding&, const WheelBinding&) = default;
};
/// The mouse's movement along one axis in this frame, y up: a full 1 for `fullMove` pixels.
struct MouseMoveBinding {
    static constexpr float fullMove = 20;
    bool vertical = false;
    friend bool operator==(const MouseMoveBinding&, const MouseMoveBinding&) = default;
};
using InputBinding = std::variant<engine::Key, engine::PadAxis, TouchBinding, WheelBinding, MouseMoveBinding>;

/// Reads "Space", "MouseLeft", "PadSouth", "LeftStickX", "Touch", "Wheel", "MouseX" or "MouseY"; absent for other
/// names.
std::optional<InputBinding> ParseInputBinding(std::string_view name);

/// A named action and the controls that drive it. Its value is the strongest of its controls; a change to a value
/// other than 0 is `performed`, a change back to 0 `cancelled`.
class InputAction {
public:
    InputAction(std::string name, std::vector<InputBinding> bindings)
        : name(std::move(name)), bindings(std::move(bindings)) {}

    const std::string& Name() const { return name; }
    float Value() const { return value; }
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    void Update(const engine::Input& input);

    std::function<void(float value)> performed;
    std::function<void()> cancelled;

private:
    std::string name;
    std::vector<InputBinding> bindings;
    float value = 0;
    bool enabled = false;
};

struct InputActionMap {
    std::string name;
    std::vector<InputAction> actions;
    bool enabled = false;
    InputAction* Find(std::string_view actionName);
};

/// Named maps of actions: "Novel" for story scripts, "Stage" for scenes, "UI" for panel navigation.
class InputActionAsset {
public:
    std::vector<InputActionMap> maps;
    InputActionMap* Find(std::string_view mapName);
    /// Enables or disables the map and its actions.
    void SetMapEnabled(InputActionMap& map, bool enabled);
    /// Reads the devices into every enabled action, once a frame.
    void Update(const engine::Input& input);

    /// The actions the game's scripts and scenes use.
    static InputActionAsset GameDefault();
};

} // namespace novel
