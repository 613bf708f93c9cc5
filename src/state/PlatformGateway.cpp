#include "state/PlatformGateway.h"

namespace {
IPlatformGateway* current = nullptr;
}

IPlatformGateway* IPlatformGateway::Current() {
    return current;
}

void IPlatformGateway::Use(IPlatformGateway* gateway) {
    current = gateway;
}
