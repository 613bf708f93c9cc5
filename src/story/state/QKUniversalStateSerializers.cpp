/*
 * Chooses, for each of the three state maps, between slot files and the player's preferences. Each
 * map has its own store setting, so one can move without the others, and callers see just the
 * common slot manager interface.
 */
#include "story/state/QKUniversalStateSerializers.h"

namespace {

// The return type is spelled out because the two branches build different classes, from which no
// single type could be deduced.
template <typename FileManager, typename StoreManager>
auto make(SlotStore store, const std::filesystem::path& home, const QKStateConfiguration& config)
    -> std::unique_ptr<novel::ISaveSlotManager<typename FileManager::MapType>> {
    if (store == SlotStore::Preferences)
        return std::make_unique<StoreManager>();
    // The manager takes the configuration by value, so later changes to the caller's copy do not
    // reach it.
    return std::make_unique<FileManager>(home, config);
}

} // namespace

std::unique_ptr<novel::ISaveSlotManager<novel::SettingsStateMap>>
MakeSettingsSlotManager(const std::filesystem::path& home, const QKStateConfiguration& config) {
    return make<QKIOSettingsSlotManager, QKUniversalSettingsStateSerializer>(config.settingsStore, home, config);
}

std::unique_ptr<novel::ISaveSlotManager<novel::GlobalStateMap>>
MakeGlobalSlotManager(const std::filesystem::path& home, const QKStateConfiguration& config) {
    return make<QKIOGlobalStateSlotManager, QKUniversalGlobalStateSerializer>(config.globalStore, home, config);
}

std::unique_ptr<novel::ISaveSlotManager<novel::GameStateMap>> MakeGameSlotManager(const std::filesystem::path& home,
                                                                                  const QKStateConfiguration& config) {
    return make<QKIOGameStateSlotManager, QKUniversalGameStateSerializer>(config.gameStore, home, config);
}
