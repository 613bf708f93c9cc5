#pragma once

#include "state/PlatformTimeManager.h"

#include <memory>

/// Builds the trusted clock of a platform back end. In a debug session both of its clocks are settable debug
/// clocks instead.
namespace PlatformTimeManagerFactory {

/// The device clock serves as the trusted and the local source, so a trusted sync takes the device's time.
std::unique_ptr<PlatformTimeManager> CreateLocalOnly();
/// Two separate debug clocks, both set to the device's UTC now.
std::unique_ptr<PlatformTimeManager> CreateDebug();

} // namespace PlatformTimeManagerFactory
