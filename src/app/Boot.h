#pragma once

#include "engine/async/Task.h"

namespace app {

/// Starts the game in the loop that is running: reads the settings and loads the first scene ("Init", unless the
/// setting "firstScene" names another). Errors end up in the log.
engine::Task<> StartGame();

} // namespace app
