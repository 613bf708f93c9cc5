#pragma once

#include "novel/services/ServiceContainer.h"

namespace novel {

/// Brings the services up in order: make and initialise every service, load the settings, load the global state
/// (its script variables before the services' records), run the post-initialisation tasks, then let input through.
engine::Task<> StartEngine(ServiceContainer& services);

} // namespace novel
