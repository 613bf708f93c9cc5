#pragma once

#include "novel/script/Expression.h"
#include "novel/services/ServiceContainer.h"

#include <functional>
#include <string>

/// The functions story scripts use to ask about the game: day or night, switches, features, the platform.
namespace QKCustomFunctions {

/// What later folders answer: the platform's channel code ("TP", "X") and the hint for speeding up animations.
/// Until they are set, the channel is "X" (no platform) and the hint is empty.
struct Sources {
    std::function<std::string()> channelCode;
    std::function<std::string()> fastForwardHintText;
};
Sources& CurrentSources();

/// Registers all eighteen functions; `services` is asked for the locale and the common settings at each call.
void Register(novel::FunctionRegistry& functions, novel::ServiceContainer& services);

} // namespace QKCustomFunctions
