#pragma once

#include "engine/async/Task.h"

namespace novel {

class SettingsStateMap;
class GlobalStateMap;
class GameStateMap;

/// An engine service: made once at start-up by the ServiceContainer and kept for the process.
class IService {
public:
    virtual ~IService() = default;
    /// Runs once, after every service is made, in the order they were made (dependencies first).
    virtual engine::Task<> InitializeService() { return engine::CompletedTask(); }
    /// Returns to the state of a new game.
    virtual void ResetService() {}
    virtual void DestroyService() {}
};

/// A service that keeps a record in one of the state maps.
template <typename Map>
class IStatefulService {
public:
    virtual ~IStatefulService() = default;
    /// Stores the service's record in the map; runs right before the map is written.
    virtual void SaveServiceState(Map& map) = 0;
    /// Reads the record back; a map without one means defaults.
    virtual engine::Task<> LoadServiceState(const Map& map) = 0;
};

using ISettingsStatefulService = IStatefulService<SettingsStateMap>;
using IGlobalStatefulService = IStatefulService<GlobalStateMap>;
using IGameStatefulService = IStatefulService<GameStateMap>;

} // namespace novel
