#pragma once

#include "state/PlatformTimeManager.h"

#include <memory>
#include <vector>

/// Builds the trusted clock of a platform back end. In a debug session both of its clocks are settable debug
/// clocks instead.
enum class NetworkTimeStack { China = 0, Global = 1 };

namespace PlatformTimeManagerFactory {

/// The network clock sources of a stack in the order they are asked: NTP against the stack's servers, the game
/// server's "/utc", then the date of the stack's search page. New sources on every call, with the addresses of the
/// settings "network.*".
std::vector<std::shared_ptr<ITimeProvider>> CreateNetworkProviders(NetworkTimeStack stack);
/// The trusted source asks the stack's network sources in turn, the local one is the device clock.
std::unique_ptr<PlatformTimeManager> CreateWithNetworkStack(NetworkTimeStack stack);
/// The network clock of the build's channel: the global stack in the overseas build, else the China stack.
std::unique_ptr<PlatformTimeManager> CreateForCurrentPlatform();

/// The device clock serves as the trusted and the local source, so a trusted sync takes the device's time.
std::unique_ptr<PlatformTimeManager> CreateLocalOnly();
/// Two separate debug clocks, both set to the device's UTC now.
std::unique_ptr<PlatformTimeManager> CreateDebug();

} // namespace PlatformTimeManagerFactory
