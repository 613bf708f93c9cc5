/*
 * Routes button clicks and pointer entry to SoundCue, and registers these small pointer and
 * visibility components for reflection. Both sound paths end in a PlaySfx that drops empty names.
 */
#include "ui/ButtonSfx.h"

#include "ui/SoundCue.h"

#include "core/Utils.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Button.h"

VRELLIN_COMPONENT(ButtonSfx) {
    VRELLIN_FIELD(buttonClickSound);
    VRELLIN_METHOD(PlayButtonClickSound);
    VRELLIN_METHOD(PlaySfx);
}

VRELLIN_COMPONENT(HoverButtonSfx) {
    VRELLIN_FIELD(hoverSfx);
    VRELLIN_FIELD(disableNavigationOnTouchPlatform);
    VRELLIN_METHOD(PlaySfx);
}

VRELLIN_COMPONENT(HoverItem) {
    VRELLIN_FIELD(onPointerEnter);
    VRELLIN_FIELD(onPointerExit);
}

VRELLIN_COMPONENT(HEXIEBehavior) {}

// An object without a button gets no listener; PlaySfx can still be called directly.
void ButtonSfx::Awake() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.Listen([this] { PlayButtonClickSound(); }, this).Keep();
}

void ButtonSfx::PlaySfx(const std::string& sfx) {
    if (!sfx.empty())
        SoundCue::Play(sfx);
}

void HoverButtonSfx::PlaySfx(const std::string& sfx) {
    if (!sfx.empty())
        SoundCue::Play(sfx);
}

// Relies on Awake having looked up `selectable`, and runs again on each enable. Navigation is
// written only when it would change.
void HoverButtonSfx::TryDisableNavigationForTouchPlatform() {
    if (disableNavigationOnTouchPlatform && selectable && Utils::IsTouchPlatform() &&
        selectable->navigation != engine::Navigation::None)
        selectable->navigation = engine::Navigation::None;
}

void HEXIEBehavior::Awake() {
    GetGameObject().SetActive(false);
}
