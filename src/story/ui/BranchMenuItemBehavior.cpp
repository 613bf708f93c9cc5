/*
 * Passes an entry's text and read state on to its label, doing nothing without one.
 */
#include "story/ui/BranchMenuItemBehavior.h"

#include "engine/assets/Reflection.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"

VRELLIN_COMPONENT(BranchMenuItemBehavior) {
    VRELLIN_FIELD(button);
    VRELLIN_FIELD(text);
}

void BranchMenuItemBehavior::SetText(std::string value) {
    if (text)
        text->SetText(std::move(value));
}

void BranchMenuItemBehavior::SetRead(bool read) {
    // Replaces the whole colour, so any alpha set before is lost.
    if (text)
        text->color = read ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color{0, 0, 0, 1};
}
