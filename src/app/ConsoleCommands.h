#pragma once

namespace app {

/// Registers the game's debug-console commands with the engine's console. The asynchronous ones start without
/// waiting and report to the log.
void RegisterConsoleCommands();

} // namespace app
