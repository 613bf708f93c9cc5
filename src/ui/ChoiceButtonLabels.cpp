/*
 * Installs a MainChoiceButton hook that turns label tinting on; buttons of other types fail the
 * cast and stay unchanged.
 */
#include "ui/ChoiceButtonLabels.h"

#include "ui/ButtonTween.h"

#include "story/ui/MainChoicePanel.h"

void FollowChoiceButtonStates() {
    MainChoiceButton::EnableTextTween = [](engine::Button& button) {
        if (auto* labeled = dynamic_cast<QKLabeledButton*>(&button))
            labeled->EnableTextTween = true;
    };
}
