#pragma once

#include "engine/Delegate.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Selectable.h"

#include <vector>

namespace engine {

class Graphic;
class ToggleGroup;

/// A switch the player turns on and off by clicking or submitting it. Its mark graphic shows while it is on. In a
/// group, turning it on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    /// Shown while on.
    Handle<Graphic> graphic;
    Delegate<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    /// Sets the state and calls the listeners, even when a group that allows none off keeps it on.
    void SetIsOn(bool value) { set(value, true); }
    /// Sets the state, and switches the group's others off, without calling any listener.
    void SetIsOnWithoutNotify(bool value) { set(value, false); }

    ToggleGroup* Group() const { return group.Get(); }
    void SetGroup(ToggleGroup* value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit() override;

protected:
    /// Called after every change of state, before the listeners hear of it.
    virtual void StateChanged() {}

private:
    VRELLIN_DESCRIBED(Toggle);
    friend class ToggleGroup;

    void set(bool value, bool notify);
    void join(ToggleGroup* joined);
    void showMark();

    bool isOn = false;
    Handle<ToggleGroup> group;
    Handle<ToggleGroup> joinedGroup;
};

/// Keeps at most one of its toggles on and, unless `allowSwitchOff`, exactly one once any is on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    /// Switches every toggle off, even when the group would keep one on.
    void SetAllTogglesOff(bool notify = true);
    /// Switches the other toggles off. Throws `std::invalid_argument` for a toggle that is not in the group.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    /// The enabled toggles that belong to it, in the order they joined.
    const std::vector<Handle<Toggle>>& Toggles() const { return toggles; }
    /// Adds a toggle that is not in the list yet. A toggle joins its group by itself when it is enabled.
    void RegisterToggle(Toggle& toggle);
    /// Takes the toggle out of the list, when it is there.
    void UnregisterToggle(Toggle& toggle);

private:
    std::vector<Handle<Toggle>> toggles;
};

} // namespace engine
