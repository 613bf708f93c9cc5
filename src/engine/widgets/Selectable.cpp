/*
 * Turns pointer, selection and interactability into one state and shows it on a graphic. The event
 * handlers only set the flags `hovered`, `pressed` and `selected` and then call Refresh, which
 * works out the state through current and calls ShowState when it differs from the one shown.
 * LateUpdate calls Refresh as well, for changes that come without an event.
 */
#include "engine/widgets/Selectable.h"

#include "engine/assets/Reflection.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/Image.h"

namespace engine {

VRELLIN_COMPONENT(Selectable) {
    VRELLIN_FIELD(interactable);
    VRELLIN_FIELD(targetGraphic);
    VRELLIN_FIELD(tintColors);
    VRELLIN_FIELD(normalColor);
    VRELLIN_FIELD(highlightedColor);
    VRELLIN_FIELD(pressedColor);
    VRELLIN_FIELD(selectedColor);
    VRELLIN_FIELD(disabledColor);
    VRELLIN_FIELD(swapSprites);
    VRELLIN_FIELD(highlightedSprite);
    VRELLIN_FIELD(pressedSprite);
    VRELLIN_FIELD(selectedSprite);
    VRELLIN_FIELD(disabledSprite);
    VRELLIN_FIELD(navigation);
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::EffectOn(GetGameObject()).interactable;
}

void Selectable::Select() {
    if (IsInteractable())
        EventSystem::Instance().SetSelected(&GetGameObject());
}

void Selectable::Awake() {
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // Forces Refresh to show the state even if it equals the one from before the object was
    // disabled.
    shown = false;
    Refresh();
}

void Selectable::OnDisable() {
    // Drops the pointer flags, so the widget does not come back hovered or pressed from an earlier
    // press.
    hovered = pressed = false;
    if (EventSystem::Instance().Selected() == &GetGameObject())
        EventSystem::Instance().SetSelected(nullptr);
}

// Interactability can change from above at any time, so the state is looked at again each frame.
void Selectable::LateUpdate() {
    Refresh();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered = true;
    Refresh();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered = false;
    Refresh();
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A press while disabled is not remembered: if the widget becomes interactable under a held
    // pointer, it shows Highlighted rather than Pressed.
    if (!IsInteractable())
        return;
    pressed = true;
    if (navigation != Navigation::None)
        Select();
    Refresh();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed = false;
    Refresh();
}

void Selectable::OnSelect() {
    selected = true;
    Refresh();
}

void Selectable::OnDeselect() {
    selected = false;
    Refresh();
}

SelectionState Selectable::current() const {
    if (!IsInteractable())
        return SelectionState::Disabled;
    // The order of these tests is the priority of the states. A pressed widget whose pointer has
    // left falls through to Selected or Normal, and shows Pressed again if the pointer returns
    // before the release.
    if (pressed && hovered)
        return SelectionState::Pressed;
    if (hovered)
        return SelectionState::Highlighted;
    if (selected)
        return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::Refresh() {
    const SelectionState now = current();
    // ShowState runs only on a change, so a colour or picture field edited meanwhile appears with
    // the next change of state.
    if (shown && now == state)
        return;
    state = now;
    shown = true;
    ShowState(state);
}

void Selectable::ShowState(SelectionState shownState) {
    // Done before the tint check, so pictures change even with `tintColors` off.
    if (swapSprites)
        swapSprite(shownState);
    Graphic* graphic = targetGraphic.Get();
    if (!tintColors || !graphic)
        return;
    switch (shownState) {
    case SelectionState::Normal: graphic->stateTint = normalColor; break;
    case SelectionState::Highlighted: graphic->stateTint = highlightedColor; break;
    case SelectionState::Pressed: graphic->stateTint = pressedColor; break;
    case SelectionState::Selected: graphic->stateTint = selectedColor; break;
    case SelectionState::Disabled: graphic->stateTint = disabledColor; break;
    }
}

void Selectable::swapSprite(SelectionState shownState) {
    auto* image = dynamic_cast<Image*>(targetGraphic.Get());
    if (!image)
        return;
    // Taken once, before the first replacement; read any later, it could be the picture of another
    // state. Each return to Normal puts this one back.
    if (!normalSprite)
        normalSprite = image->sprite;
    const AssetName* picture = nullptr;
    switch (shownState) {
    case SelectionState::Normal: break;
    case SelectionState::Highlighted: picture = &highlightedSprite; break;
    case SelectionState::Pressed: picture = &pressedSprite; break;
    case SelectionState::Selected: picture = &selectedSprite; break;
    case SelectionState::Disabled: picture = &disabledSprite; break;
    }
    // Normal leaves `picture` null, and a state with an empty name falls back to the image's own
    // picture in the same way.
    image->sprite = picture && !picture->IsEmpty() ? *picture : *normalSprite;
}

} // namespace engine
