#pragma once

#include "novel/services/ServiceContainer.h"
#include "platform/PlatformServices.h"
#include "state/GlobalDB.h"

#include "engine/async/Task.h"

#include <filesystem>
#include <string>

namespace app {

struct GameServiceOptions {
    /// The player's folder; the engine's by default.
    std::filesystem::path home;
    /// The platform back end, as the setting "platform" names it.
    std::string platform = "null";
    /// Where the content tables come from; the asset catalogue by default.
    AssetReader tables;
    /// The game's page for reviews, which the script command "openRating" opens.
    std::string reviewPageUrl;
};

/// Forgets what an earlier run of the game left in the process: the run's temporary data, the input gate, every
/// broadcast receiver and a root behaviour still alive.
void ResetProcessState();

/// Registers the game's services in the places of the engine's, with their priorities and constructor dependencies.
void AddGameServices(novel::ServiceContainer& services, GameServiceOptions options = {});

/// Brings the services up and answers how the platform started. The progress record exists afterwards.
engine::Task<PlatformInitializeResult> StartServices(novel::ServiceContainer& services);

/// Starts the game in the loop that is running: resets the process state, reads the settings, loads the first scene
/// ("Init", unless the setting "firstScene" names another) and boots from its "Booter": the services start behind
/// its loading picture, then the root behaviour enters the first real scene. A scene without a "Booter" gets the
/// services alone. A platform that fails to start is reported to the player and ends the loop with exit code 1.
engine::Task<> StartGame();
/// True once `StartGame` has brought the services up and loaded the panels every scene shares.
bool GameStarted();
/// Ends every flow still waiting, then takes the services down while the scenes they serve still stand; the loop's
/// end calls it.
void StopGame();

} // namespace app
