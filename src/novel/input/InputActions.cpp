/*
 * Turns control names into bindings and, each frame, the state of those controls into action
 * values with callbacks on change. The asset passes the input to its enabled maps, which pass it
 * to their actions; an action keeps its last value and compares it with the new reading. Maps are
 * switched through `SetMapEnabled`, since the map and each action carry their own flag and both
 * must be on for a reading to count.
 */
#include "novel/input/InputActions.h"

#include <algorithm>
#include <cmath>

namespace novel {

std::optional<InputBinding> ParseInputBinding(std::string_view name) {
    if (name == "Touch")
        return TouchBinding{};
    if (name == "Wheel")
        return WheelBinding{};
    if (name == "MouseX" || name == "MouseY")
        return MouseMoveBinding{name == "MouseY"};
    static const std::pair<std::string_view, engine::PadAxis> axes[] = {
        {"LeftStickX", engine::PadAxis::LeftStickX},   {"LeftStickY", engine::PadAxis::LeftStickY},
        {"RightStickX", engine::PadAxis::RightStickX}, {"RightStickY", engine::PadAxis::RightStickY},
        {"LeftTrigger", engine::PadAxis::LeftTrigger}, {"RightTrigger", engine::PadAxis::RightTrigger}};
    for (auto [axisName, axis] : axes)
        if (name == axisName)
            return axis;
    // Tried last: the names above are not keys, and what the key parser does not know either gives
    // no binding.
    if (auto key = engine::ParseKey(name))
        return *key;
    return std::nullopt;
}

void InputAction::SetEnabled(bool on) {
    enabled = on;
    // An action switched off while held still reports its end, so a listener is not left waiting
    // for a release that `Update` no longer reads. The value is zeroed first, so the callback
    // already sees 0, and an idle action reports nothing.
    if (!on && value != 0) {
        value = 0;
        if (cancelled)
            cancelled();
    }
}

void InputAction::Update(const engine::Input& input) {
    if (!enabled)
        return;
    float strongest = 0;
    for (const auto& binding : bindings) {
        float reading = std::visit(
            [&](const auto& control) -> float {
                using Control = std::decay_t<decltype(control)>;
                if constexpr (std::is_same_v<Control, engine::Key>)
                    return input.IsHeld(control) ? 1.f : 0.f;
                else if constexpr (std::is_same_v<Control, engine::PadAxis>)
                    return input.Axis(control);
                else if constexpr (std::is_same_v<Control, TouchBinding>)
                    return input.PrimaryTouch().held ? 1.f : 0.f;
                else if constexpr (std::is_same_v<Control, MouseMoveBinding>) {
                    auto moved = input.MouseDelta();
                    // With a full move of 20 pixels, 10 pixels give 0.5 and 50 are held at 1; the
                    // sign keeps the direction.
                    return std::clamp((control.vertical ? moved.y : moved.x) / control.fullMove, -1.f, 1.f);
                } else
                    return input.Wheel().y;
            },
            binding);
        // Compares sizes but keeps the sign, so -0.8 beats 0.5. On a tie the binding listed first
        // wins.
        if (std::fabs(reading) > std::fabs(strongest))
            strongest = reading;
    }
    // A key held over many frames performs once, as 1 equals the stored 1. A stick going from 0.3
    // to 0.6 performs again, with no `cancelled` between.
    if (strongest == value)
        return;
    // Stored before the callbacks, so one that asks for `Value` gets the new reading.
    value = strongest;
    if (value != 0) {
        if (performed)
            performed(value);
    } else if (cancelled) {
        cancelled();
    }
}

InputAction* InputActionMap::Find(std::string_view actionName) {
    // The result points into the vector, so it holds only until actions are added or removed.
    for (auto& action : actions)
        if (action.Name() == actionName)
            return &action;
    return nullptr;
}

InputActionMap* InputActionAsset::Find(std::string_view mapName) {
    for (auto& map : maps)
        if (map.name == mapName)
            return &map;
    return nullptr;
}

void InputActionAsset::SetMapEnabled(InputActionMap& map, bool enabled) {
    // `Update` skips a map by this flag, so the actions are switched along with it; turning them
    // off here is also what sends `cancelled` for those still held.
    map.enabled = enabled;
    for (auto& action : map.actions)
        action.SetEnabled(enabled);
}

void InputActionAsset::Update(const engine::Input& input) {
    for (auto& map : maps)
        if (map.enabled)
            for (auto& action : map.actions)
                action.Update(input);
}

InputActionAsset InputActionAsset::GameDefault() {
    auto action = [](std::string name, std::initializer_list<std::string_view> controls) {
        std::vector<InputBinding> bindings;
        // The result is used without a check, so each name in the tables below must be one that
        // `ParseInputBinding` knows.
        for (auto control : controls)
            bindings.push_back(*ParseInputBinding(control));
        return InputAction(std::move(name), std::move(bindings));
    };
    // The maps start disabled, and so do their actions: nothing is read until `SetMapEnabled`
    // turns a map on.
    InputActionAsset asset;
    // A tap continues only where no button takes it: through the continue-input panel and the dialogue box, which
    // are the sampler's object triggers. So "Continue" binds keys alone.
    asset.maps.push_back(
        {"Novel",
         {action("Continue", {"Enter", "Space", "PadSouth"}),
          action("Skip", {"LeftCtrl", "RightCtrl", "PadRightShoulder"}), action("Rollback", {"PageUp"}),
          action("ToggleUI", {"H", "PadNorth"}), action("AutoPlay", {"A", "PadWest"}),
          action("ShowBacklog", {"L", "PadLeftShoulder"}), action("CameraLookX", {"MouseX", "RightStickX"}),
          action("CameraLookY", {"MouseY", "RightStickY"})},
         false});
    // Cancel, Submit and Tab belong to this map only, so that each has one sampler.
    asset.maps.push_back(
        {"Stage",
         {action("ZuroFastForward", {"LeftCtrl", "RightCtrl", "Touch", "PadRightShoulder"}),
          action("StageLookX", {"RightStickX"}), action("StageLookY", {"RightStickY"}), action("StageScale", {"Wheel"}),
          action("StageSubmitUI", {"Enter", "PadSouth"}), action("StageUndo", {"Z"}), action("StageRedo", {"Y"}),
          action("Cancel", {"Escape", "PadEast"}), action("Submit", {"Enter", "PadSouth"}), action("Tab", {"Tab"})},
         false});
    asset.maps.push_back(
        {"UI", {action("Navigate", {"Up", "Down", "Left", "Right"}), action("Point", {"MouseLeft"})}, false});
    return asset;
}

} // namespace novel
