/*
 * Implements a switch and the group that keeps its switches exclusive. A click or submit ends in
 * `set`, which asks the joined group to switch the others off, and the group calls `set` on each
 * of those in turn. `group` is the remembered choice, while `joinedGroup` is the group whose list
 * currently holds the toggle.
 */
#include "engine/widgets/Toggle.h"

#include "engine/assets/Reflection.h"
#include "engine/widgets/Graphic.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

VRELLIN_COMPONENT(Toggle) {
    VRELLIN_INHERIT(Selectable);
    VRELLIN_FIELD(isOn);
    VRELLIN_FIELD(group);
    VRELLIN_FIELD(graphic);
    VRELLIN_FIELD(onValueChanged);
    VRELLIN_METHOD(SetIsOn);
}

VRELLIN_COMPONENT(ToggleGroup) {
    VRELLIN_FIELD(allowSwitchOff);
}

void Toggle::Awake() {
    Selectable::Awake();
    showMark();
}

// The mark may be given after the toggle wakes.
void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    showMark();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    join(group.Get());
}

void Toggle::OnDisable() {
    // It leaves the group's list while disabled, but remembers its group.
    join(nullptr);
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* value) {
    group = value;
    if (IsActiveAndEnabled())
        join(value);
}

// Leaves the old group before entering the new one, so a toggle is listed in one group at most.
// One that arrives switched on turns the others off, and their listeners are called.
void Toggle::join(ToggleGroup* joined) {
    if (auto* old = joinedGroup.Get())
        old->UnregisterToggle(*this);
    joinedGroup = joined;
    if (!joined)
        return;
    joined->RegisterToggle(*this);
    if (isOn)
        joined->NotifyToggleOn(*this);
}

void Toggle::set(bool value, bool notify) {
    if (value == isOn)
        return;
    // The state is written before the group is told. When B turns on while A is on, A's
    // `set(false)` finds B already on and A stays off. Switching off A alone finds none on, so A
    // goes back on and its listeners receive true.
    isOn = value;
    if (auto* joined = joinedGroup.Get(); joined && IsActiveAndEnabled()) {
        if (isOn)
            joined->NotifyToggleOn(*this, notify);
        else if (!joined->allowSwitchOff && !joined->AnyTogglesOn()) {
            isOn = true;
            joined->NotifyToggleOn(*this, notify);
        }
    }
    showMark();
    StateChanged();
    if (notify)
        onValueChanged(isOn);
}

void Toggle::showMark() {
    if (auto* mark = graphic.Get())
        mark->SetEnabled(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    OnSubmit();
}

void Toggle::OnSubmit() {
    if (IsActiveAndEnabled() && IsInteractable())
        SetIsOn(!isOn);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::ranges::any_of(toggles, [](const Handle<Toggle>& toggle) { return toggle && toggle->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& toggle : toggles)
        if (toggle && toggle->IsOn())
            on.push_back(toggle.Get());
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Without this, the last toggle to go off would find none on and switch itself back on.
    const bool allowed = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* toggle : ActiveToggles())
        toggle->set(false, notify);
    allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    if (std::ranges::find(toggles, Handle<Toggle>(toggle)) == toggles.end())
        throw std::invalid_argument(fmt::format("Toggle {} is not part of ToggleGroup {}",
                                                toggle.GetGameObject().Path(), GetGameObject().Path()));
    // Works on a copy, because a listener called from `set` may enable, disable or regroup toggles
    // and so change the list.
    for (auto each : std::vector(toggles))
        if (each && each.Get() != &toggle)
            each->set(false, notify);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::ranges::find(toggles, Handle<Toggle>(toggle)) == toggles.end())
        toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase(toggles, Handle<Toggle>(toggle));
}

} // namespace engine
