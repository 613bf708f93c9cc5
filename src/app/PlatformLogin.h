#pragma once

class PlatformManager;
namespace novel {
class ServiceContainer;
}

/// Lets the platform back end's login ask the player through the login panel.
void UseLoginPanel(PlatformManager& platform, novel::ServiceContainer& services);
