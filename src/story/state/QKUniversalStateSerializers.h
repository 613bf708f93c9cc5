#pragma once

#include "story/state/QKIOSaveSlotManager.h"

#include "novel/state/KeyValueSlotManager.h"

#include <filesystem>
#include <memory>

/// The state maps kept in the player's preferences instead of slot files, each under its own key prefix.
class QKUniversalSettingsStateSerializer : public novel::KeyValueSlotManager<novel::SettingsStateMap> {
public:
    QKUniversalSettingsStateSerializer() : KeyValueSlotManager("SettingsSlot/") {}
};

class QKUniversalGlobalStateSerializer : public novel::KeyValueSlotManager<novel::GlobalStateMap> {
public:
    QKUniversalGlobalStateSerializer() : KeyValueSlotManager("GlobalSlot/") {}
};

class QKUniversalGameStateSerializer : public novel::KeyValueSlotManager<novel::GameStateMap> {
public:
    QKUniversalGameStateSerializer() : KeyValueSlotManager("GameSlot/") {}
};

/// The slot manager that the configuration picks for each map, files under `home` or the preferences.
std::unique_ptr<novel::ISaveSlotManager<novel::SettingsStateMap>>
MakeSettingsSlotManager(const std::filesystem::path& home, const QKStateConfiguration& config);
std::unique_ptr<novel::ISaveSlotManager<novel::GlobalStateMap>>
MakeGlobalSlotManager(const std::filesystem::path& home, const QKStateConfiguration& config);
std::unique_ptr<novel::ISaveSlotManager<novel::GameStateMap>> MakeGameSlotManager(const std::filesystem::path& home,
                                                                                  const QKStateConfiguration& config);
