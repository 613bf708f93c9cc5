/*
 * Adds a membership check to the toggle group and turns the pointer and selection events of a list
 * item into highlight calls, some with a sound. How the highlight looks is left to the subclasses.
 */
#include "ui/QKToggle.h"

#include "story/input/QKInputManager.h"
#include "ui/SoundCue.h"

#include "novel/services/ServiceContainer.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

VRELLIN_COMPONENT(QKToggleBase) {
    VRELLIN_INHERIT(engine::Toggle);
}

VRELLIN_COMPONENT(QKToggleGroup) {
    VRELLIN_INHERIT(engine::ToggleGroup);
}

VRELLIN_COMPONENT(QKSelectableItem) {
    VRELLIN_FIELD(selectSound);
}

void QKToggleGroup::NotifyToggleOn(engine::Toggle& toggle, bool sendCallback) {
    // Checked before the engine's own handling, so a toggle from elsewhere throws before any other
    // toggle is switched off.
    if (std::ranges::find(Toggles(), engine::Handle<engine::Toggle>(toggle)) == Toggles().end())
        throw std::invalid_argument(fmt::format("QKToggleBase {} is not part of ToggleGroup {}",
                                                toggle.GetGameObject().Path(), GetGameObject().Path()));
    engine::ToggleGroup::NotifyToggleOn(toggle, sendCallback);
}

void QKSelectableItem::OnDeselect() {
    // Unlike a pointer exit, losing the selection clears the highlight even when the item is not
    // interactable.
    SetDeseleted();
}

void QKSelectableItem::OnPointerEnter(engine::PointerEventData&) {
    if (!Interactable())
        return;
    SoundCue::Play(selectSound);
    SetSelected();
}

void QKSelectableItem::OnPointerExit(engine::PointerEventData&) {
    if (Interactable())
        SetDeseleted();
}

void QKSelectableItem::OnSelect() {
    if (!Interactable())
        return;
    auto* services = novel::ServiceContainer::Current();
    auto* input = services ? services->TryGet<QKInputManager>() : nullptr;
    // Without an input service the item still lights up, only silently.
    if (input && input->GetInputMode() == InputMode::Gamepad)
        SoundCue::Play(selectSound);
    SetSelected();
}
