#pragma once

#include "state/PlatformTimeManager.h"

#include <functional>
#include <memory>
#include <vector>

/// Builds the trusted clock of a platform back end. In a debug session both of its clocks are settable debug
/// clocks instead.
enum class NetworkTimeStack { China = 0, Global = 1 };

namespace PlatformTimeManagerFactory {

/// Makes the network clock sources of a stack, in the order they are asked. The network folder registers it at
/// start-up; without it there are no network sources.
using NetworkProviderFactory = std::function<std::vector<std::shared_ptr<ITimeProvider>>(NetworkTimeStack)>;
void UseNetworkProviders(NetworkProviderFactory factory);
/// New sources on every call; none while no factory is registered.
std::vector<std::shared_ptr<ITimeProvider>> CreateNetworkProviders(NetworkTimeStack stack);
/// The trusted source asks the stack's network sources in turn, the local one is the device clock.
std::unique_ptr<PlatformTimeManager> CreateWithNetworkStack(NetworkTimeStack stack);

/// The device clock serves as the trusted and the local source, so a trusted sync takes the device's time.
std::unique_ptr<PlatformTimeManager> CreateLocalOnly();
/// Two separate debug clocks, both set to the device's UTC now.
std::unique_ptr<PlatformTimeManager> CreateDebug();

} // namespace PlatformTimeManagerFactory
