/*
 * Switches the three corner buttons on or off as one group through their game objects, skipping a
 * button that isn't assigned.
 */
#include "scenes/CommonGroupUIBehavior.h"

#include "engine/assets/Reflection.h"

VRELLIN_COMPONENT(CommonGroupUIBehavior) {
    VRELLIN_INHERIT(PopupCommonBase);
    VRELLIN_FIELD(OptionButton);
    VRELLIN_FIELD(HelpButton);
    VRELLIN_FIELD(AchievementButton);
}

void CommonGroupUIBehavior::setButtons(bool shown) {
    for (auto* button : {&OptionButton, &HelpButton, &AchievementButton})
        if (*button)
            (*button)->GetGameObject().SetActive(shown);
}
