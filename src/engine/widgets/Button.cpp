/*
 * Fires `onClick` from both a pointer click and a submit, each checking `IsInteractable` at that
 * very moment.
 */
#include "engine/widgets/Button.h"

#include "engine/assets/Reflection.h"

namespace engine {

VRELLIN_COMPONENT(Button) {
    VRELLIN_INHERIT(Selectable);
    VRELLIN_FIELD(onClick);
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable())
        onClick();
}

void Button::OnSubmit() {
    if (IsInteractable())
        onClick();
}

} // namespace engine
