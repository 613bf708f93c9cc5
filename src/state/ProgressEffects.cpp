/*
 * Provides the one shared set of hooks, created on first use.
 */
#include "state/ProgressEffects.h"

ProgressEffects& ProgressEffects::Current() {
    static ProgressEffects effects;
    return effects;
}
