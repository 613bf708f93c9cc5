#pragma once

#include "engine/Delegate.h"
#include "engine/async/Scheduler.h"
#include "engine/input/InputEvent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Something the player does, named, and bound to keys, mouse buttons and gamepad buttons. While its map is on it
/// is performed when one of them goes down, and cancelled when the last of them is let go or the map goes off.
/// While a text field has the caret, keyboard keys type instead.
class InputAction {
public:
    InputAction(std::string name, std::vector<Key> bindings) : name(std::move(name)), bindings(std::move(bindings)) {}

    const std::string& Name() const { return name; }
    const std::vector<Key>& Bindings() const { return bindings; }

    Delegate<> performed;
    Delegate<> cancelled;

    bool IsPressed() const { return pressed; }
    /// 1 while pressed, else 0.
    float Value() const { return pressed ? 1.0f : 0.0f; }
    bool WasPerformedThisFrame() const;
    bool WasCancelledThisFrame() const;

private:
    friend class InputActionMap;

    void update();
    void cancel();

    std::string name;
    std::vector<Key> bindings;
    bool pressed = false;
    std::uint64_t performedFrame = 0;
    std::uint64_t cancelledFrame = 0;
};

/// Actions that are switched on and off together, such as those of the story or of a scene.
class InputActionMap {
public:
    explicit InputActionMap(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    InputAction& Add(std::string actionName, std::vector<Key> bindings);
    /// Null for a name it does not have.
    InputAction* Find(std::string_view actionName) const;
    bool IsEnabled() const { return enabled; }

private:
    friend class InputActions;

    void setEnabled(bool value);
    void update();

    std::string name;
    std::vector<std::unique_ptr<InputAction>> actions;
    bool enabled = false;
};

/// Every action map of the game. Maps start switched off; the input phase of each frame updates those that are on.
class InputActions {
public:
    static InputActions& Instance();

    InputActionMap& AddMap(std::string name);
    /// Reads maps from JSON: `{"Novel": {"Skip": ["Ctrl", "PadEast"]}}`, keys named as `ParseKey` reads them.
    /// Throws `AssetError` naming the map and action of an unknown key.
    void Load(std::string_view json);
    /// Null for a name it does not have.
    InputActionMap* FindMap(std::string_view mapName) const;
    /// The action of that name in the first map that has it, or in "Map/Action"; null for none.
    InputAction* Find(std::string_view actionName) const;

    /// Doing nothing for a map it does not have.
    void Enable(std::string_view mapName) { setEnabled(mapName, true); }
    void Disable(std::string_view mapName) { setEnabled(mapName, false); }
    bool IsEnabled(std::string_view mapName) const;

    /// Forgets every map, as a test's fresh start.
    void Clear();

private:
    void setEnabled(std::string_view mapName, bool enabled);
    void update();

    std::vector<std::unique_ptr<InputActionMap>> maps;
    PhaseHook hook;
};

} // namespace engine
