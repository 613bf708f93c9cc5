/*
 * Keeps a non-owning pointer to the gateway; the latest `Use` wins.
 */
#include "state/PlatformGateway.h"

namespace {
IPlatformGateway* theGateway = nullptr;
}

IPlatformGateway* IPlatformGateway::Current() {
    return theGateway;
}

void IPlatformGateway::Use(IPlatformGateway* gateway) {
    theGateway = gateway;
}
