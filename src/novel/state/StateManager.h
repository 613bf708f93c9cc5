#pragma once

#include "novel/script/Value.h"
#include "novel/services/ServiceContainer.h"
#include "novel/state/SlotManager.h"
#include "novel/state/StateMap.h"

#include <memory>
#include <optional>
#include <string>

namespace novel {

struct StateConfiguration {
    std::string settingsSlotId = "Settings";
    std::string globalSlotId = "GlobalSave";
    std::string gameSlotId = "GameSave";
};

/// The engine's state service: the settings, global and game maps, the slot managers that store them, and the
/// script variables ("g_" ones live in the global map, the rest in the game map).
class StateManager : public IService {
public:
    StateManager(ServiceContainer& services, StateConfiguration configuration,
                 std::unique_ptr<ISaveSlotManager<SettingsStateMap>> settingsSlots,
                 std::unique_ptr<ISaveSlotManager<GlobalStateMap>> globalSlots,
                 std::unique_ptr<ISaveSlotManager<GameStateMap>> gameSlots);

    const StateConfiguration& Configuration() const { return configuration; }
    SettingsStateMap& Settings() { return *settings; }
    GlobalStateMap& Global() { return *global; }
    GameStateMap& Game() { return *game; }
    ISaveSlotManager<SettingsStateMap>& SettingsSlots() { return *settingsSlots; }
    ISaveSlotManager<GlobalStateMap>& GlobalSlots() { return *globalSlots; }
    ISaveSlotManager<GameStateMap>& GameSlots() { return *gameSlots; }

    std::optional<Value> GetVariable(const std::string& name) const;
    void SetVariable(const std::string& name, Value value);

    /// The services' records are collected when the file is written, so a save asked for while the global state
    /// is still loading waits for the load and never stores a half-made record.
    engine::Task<> SaveSettings();
    engine::Task<> SaveGlobal();
    /// Writes the global map to another slot (a backup) the same way.
    engine::Task<> SaveGlobalAs(std::string slotId);
    engine::Task<> LoadSettings();
    /// Reads the global slot (a damaged one is set aside by its manager), then the script variables, then every
    /// service's record.
    engine::Task<> LoadGlobal();
    /// Applies a global map read elsewhere (a backup, a downloaded archive).
    engine::Task<> ApplyGlobal(std::shared_ptr<GlobalStateMap> map);
    bool LoadingGlobal() const { return globalLoads > 0; }
    /// Writes the play-through to a game slot, the services' records collected as the map is written.
    engine::Task<> SaveGame(std::string slotId);
    /// Reads a game slot back: its variables, then every service's record. Fails for a missing or unreadable
    /// slot and then keeps the play-through as it was.
    engine::Task<> LoadGame(std::string slotId);

    /// Rollback is kept minimal: nothing is recorded, so there is nothing to purge.
    void PurgeRollbackData() {}
    /// A new play-through: empty game map, services reset.
    void ResetGame();

private:
    void collectSettings(StateMap& map);
    void collectGlobal(StateMap& map);
    void collectGame(StateMap& map);

    ServiceContainer& services;
    StateConfiguration configuration;
    std::unique_ptr<ISaveSlotManager<SettingsStateMap>> settingsSlots;
    std::unique_ptr<ISaveSlotManager<GlobalStateMap>> globalSlots;
    std::unique_ptr<ISaveSlotManager<GameStateMap>> gameSlots;
    std::shared_ptr<SettingsStateMap> settings = std::make_shared<SettingsStateMap>();
    std::shared_ptr<GlobalStateMap> global = std::make_shared<GlobalStateMap>();
    std::shared_ptr<GameStateMap> game = std::make_shared<GameStateMap>();
    int globalLoads = 0;
};

} // namespace novel
