#pragma once

#include "engine/Delegate.h"

#include <string>

namespace novel {

/// One line from a resource provider about each load it makes ("loaded Scripts/Day", "cannot load UI/x"), for a
/// log of resource loading; nothing hears it unless the game asks for that log.
engine::Delegate<const std::string&>& ResourceProviderMessages();

} // namespace novel
