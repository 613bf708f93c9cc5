#pragma once

#include "engine/widgets/Toggle.h"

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
class QKToggleGroup : public engine::ToggleGroup {};
