#pragma once

#include "engine/scene/Component.h"
#include "engine/widgets/PointerEvents.h"
#include "engine/widgets/Toggle.h"

#include <string>

/// The game's toggle: the engine's, with a hook that tells subclasses each change of state, so that they can show
/// it their own way instead of by a mark.
class QKToggleBase : public engine::Toggle {
protected:
    /// After every change of state, before `onValueChanged`; empty here.
    virtual void toggleStateChanged() {}

private:
    void StateChanged() final { toggleStateChanged(); }
};

/// Keeps one of its game toggles on (or none, with `allowSwitchOff`).
class QKToggleGroup : public engine::ToggleGroup {
public:
    /// Switches the other toggles off. Throws `std::invalid_argument` naming both for a toggle outside the group.
    void NotifyToggleOn(engine::Toggle& toggle, bool sendCallback = true);
};

/// A list entry that lights up under the pointer, or when the gamepad selects it, with a sound.
class QKSelectableItem : public engine::Component,
                         public engine::ISelectHandler,
                         public engine::IDeselectHandler,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler {
public:
    std::string selectSound = "光标选择1";

    virtual bool Interactable() const = 0;
    virtual void SetSelected() = 0;
    virtual void SetDeseleted() = 0;
    virtual void SetDisabled() = 0;

    void OnDeselect() override;
    void OnPointerEnter(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;
    /// Sounds only for the gamepad: a pointer sounded on entering already.
    void OnSelect() override;
};
