#include "ui/InputBlocker.h"

#include "engine/widgets/EventSystem.h"

namespace {
int holding = 0;
}

InputBlocker::InputBlocker() {
    auto& events = engine::EventSystem::Instance();
    if (holding == 0 && !events.enabled)
        return;
    holds = true;
    ++holding;
    events.enabled = false;
}

InputBlocker::~InputBlocker() {
    if (holds && --holding == 0)
        engine::EventSystem::Instance().enabled = true;
}

int InputBlocker::Holding() {
    return holding;
}
