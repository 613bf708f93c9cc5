#pragma once

#include "platform/PlatformSdk.h"

#include <memory>

/// Starts the platform once per process, with the game's credentials and option sets. Every platform operation
/// calls `EnsureInitialized` first; once the platform runs that costs nothing.
namespace TapTapSdkRuntime {

/// The platform the back end talks to; set before the back end starts.
void Use(std::shared_ptr<IPlatformSdk> sdk);
/// Throws when no platform was set.
IPlatformSdk& Sdk();
bool HasSdk();

/// Starts the platform unless it runs. A start that throws leaves it stopped, so the next operation tries again;
/// the error goes to the caller.
void EnsureInitialized();
bool Initialized();
/// The options of a start: the credentials from the settings.
PlatformSdkOptions BuildOptions();

} // namespace TapTapSdkRuntime
