/*
 * Derives named actions from the keys held in Input and tells listeners when they start and stop.
 * The scheduler's input phase calls InputActions::update, which goes through the maps, and each
 * map that is on updates its actions. Actions poll Input, so its BeginFrame has to come first for
 * them to see the current frame. Maps and actions are held by pointer, so references to them
 * outlast later additions, but not Clear.
 */
#include "engine/input/InputActions.h"

#include "engine/Errors.h"
#include "engine/input/Input.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

// Frame 0 stands for never, so an action that has not been performed does not match a frame
// counter still at 0.
bool InputAction::WasPerformedThisFrame() const {
    return performedFrame != 0 && performedFrame == Time::Frame();
}

bool InputAction::WasCancelledThisFrame() const {
    return cancelledFrame != 0 && cancelledFrame == Time::Frame();
}

void InputAction::update() {
    const Input& input = Input::Instance();
    // With two bindings, the first key down performs the action, the second changes nothing, and
    // only letting go of both cancels it. A text field taking the caret also cancels an action
    // held by a keyboard key alone.
    const bool down = std::ranges::any_of(
        bindings, [&](Key key) { return input.IsHeld(key) && !(input.typing && DeviceOf(key) == Device::Keyboard); });
    if (down == pressed)
        return;
    if (!down) {
        cancel();
        return;
    }
    // The state is set before the listeners run, so they already see the action as pressed in this
    // frame.
    pressed = true;
    performedFrame = Time::Frame();
    performed();
}

void InputAction::cancel() {
    // Lets setEnabled call this on every action: those not pressed stay silent.
    if (!pressed)
        return;
    pressed = false;
    cancelledFrame = Time::Frame();
    cancelled();
}

InputAction& InputActionMap::Add(std::string actionName, std::vector<Key> bindings) {
    if (Find(actionName))
        throw Error(fmt::format("the input map {} has two actions named {}", name, actionName));
    return *actions.emplace_back(std::make_unique<InputAction>(std::move(actionName), std::move(bindings)));
}

InputAction* InputActionMap::Find(std::string_view actionName) const {
    for (const auto& action : actions)
        if (action->Name() == actionName)
            return action.get();
    return nullptr;
}

void InputActionMap::setEnabled(bool value) {
    if (enabled == value)
        return;
    // Switched off before the actions are cancelled, so their listeners find the map off and the
    // loop in update stops. Switching on performs nothing by itself; a key already held performs
    // its action at the next update.
    enabled = value;
    if (!enabled)
        for (const auto& action : actions)
            action->cancel();
}

void InputActionMap::update() {
    if (!enabled)
        return;
    // A listener may switch maps; the actions themselves stay put.
    for (std::size_t i = 0; i < actions.size() && enabled; ++i)
        actions[i]->update();
}

InputActions& InputActions::Instance() {
    static InputActions actions;
    return actions;
}

InputActionMap& InputActions::AddMap(std::string name) {
    if (FindMap(name))
        throw Error(fmt::format("two input maps are named {}", name));
    // The first map brings the hook; after Clear the list is empty again, so the next map takes a
    // new one.
    if (maps.empty())
        hook = Scheduler::Instance().OnPhase(Phase::Input, [this] { update(); });
    return *maps.emplace_back(std::make_unique<InputActionMap>(std::move(name)));
}

void InputActions::Load(std::string_view json) {
    // The ordered JSON keeps the maps in the text's order, which decides whose action Find returns
    // for a plain name. Malformed text does not throw here but yields a value that is not an
    // object, caught below.
    const auto document = nlohmann::ordered_json::parse(json, nullptr, false);
    if (!document.is_object())
        throw AssetError("the input maps are not a JSON object of maps");
    for (const auto& [mapName, actions] : document.items()) {
        if (!actions.is_object())
            throw AssetError(fmt::format("the input map {} is not an object of actions", mapName));
        InputActionMap& map = AddMap(mapName);
        for (const auto& [actionName, keys] : actions.items()) {
            std::vector<Key> bindings;
            for (const auto& key : keys) {
                auto parsed = key.is_string() ? ParseKey(key.get<std::string>()) : std::nullopt;
                if (!parsed)
                    throw AssetError(fmt::format("{}/{}: no key {}", mapName, actionName, key.dump()));
                bindings.push_back(*parsed);
            }
            map.Add(actionName, std::move(bindings));
        }
    }
}

InputActionMap* InputActions::FindMap(std::string_view mapName) const {
    for (const auto& map : maps)
        if (map->Name() == mapName)
            return map.get();
    return nullptr;
}

InputAction* InputActions::Find(std::string_view actionName) const {
    // "Novel/Skip" splits at the first slash into the map "Novel" and the action "Skip"; the other
    // maps are not searched.
    if (auto slash = actionName.find('/'); slash != std::string_view::npos) {
        auto* map = FindMap(actionName.substr(0, slash));
        return map ? map->Find(actionName.substr(slash + 1)) : nullptr;
    }
    for (const auto& map : maps)
        if (auto* action = map->Find(actionName))
            return action;
    return nullptr;
}

void InputActions::setEnabled(std::string_view mapName, bool enabled) {
    if (auto* map = FindMap(mapName))
        map->setEnabled(enabled);
}

bool InputActions::IsEnabled(std::string_view mapName) const {
    auto* map = FindMap(mapName);
    return map && map->IsEnabled();
}

void InputActions::update() {
    // By index, since a listener may add a map and so move the vector's storage.
    for (std::size_t i = 0; i < maps.size(); ++i)
        maps[i]->update();
}

void InputActions::Clear() {
    hook.Reset();
    maps.clear();
}

} // namespace engine
