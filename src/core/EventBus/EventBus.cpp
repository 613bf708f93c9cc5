/*
 * Holds the process-wide bus, built on the first `Global` call.
 */
#include "core/EventBus/EventBus.h"

EventBus& EventBus::Global() {
    static EventBus bus;
    return bus;
}
