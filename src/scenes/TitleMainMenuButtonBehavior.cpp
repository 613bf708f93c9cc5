/*
 * Starts a looping skeleton animation when the pointer enters and resets it when the pointer
 * leaves, ignoring both events while the button or skeleton cannot respond.
 */
#include "scenes/TitleMainMenuButtonBehavior.h"

#include "engine/assets/Reflection.h"

VRELLIN_COMPONENT(TitleMainMenuButtonBehavior) {
    VRELLIN_FIELD(btn);
    VRELLIN_FIELD(anim);
    VRELLIN_FIELD(defaultAnimationName);
}

void TitleMainMenuButtonBehavior::stand() {
    // Ending the tracks and restoring the bones are separate steps.
    anim->State().ClearTracks();
    anim->GetSkeleton().SetBonesToSetupPose();
}

void TitleMainMenuButtonBehavior::OnPointerEnter(engine::PointerEventData&) {
    if (!answers())
        return;
    stand();
    anim->State().SetAnimation(0, defaultAnimationName, true);
}

void TitleMainMenuButtonBehavior::OnPointerExit(engine::PointerEventData&) {
    if (answers())
        stand();
}
