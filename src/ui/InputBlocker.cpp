/*
 * Counts the living blockers in one shared number, blocking input with the first and unblocking
 * with the last.
 */
#include "ui/InputBlocker.h"

#include "engine/widgets/EventSystem.h"

namespace {
int holding = 0;
}

InputBlocker::InputBlocker() {
    if (holding++ == 0)
        engine::EventSystem::Instance().Block(Reason);
}

InputBlocker::~InputBlocker() {
    if (--holding == 0)
        engine::EventSystem::Instance().Unblock(Reason);
}

int InputBlocker::Holding() {
    return holding;
}
