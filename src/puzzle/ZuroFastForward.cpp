/*
 * Combines three independent holds into one speed; touch time adds up in unscaled seconds, and a
 * release or disarming restarts it from zero.
 */
#include "puzzle/ZuroFastForward.h"

void ZuroFastForward::SetKeyboard(bool held) {
    keyboard = held;
}

void ZuroFastForward::PollTouch(bool armed, bool pressed, float unscaledDelta) {
    if (armed && pressed) {
        touchHeldFor += unscaledDelta;
        if (touchHeldFor >= TouchHoldSeconds)
            touch = true;
        return;
    }
    touch = false;
    touchHeldFor = 0;
}

void ZuroFastForward::Reset() {
    keyboard = false;
    action = false;
    touch = false;
    touchHeldFor = 0;
}
