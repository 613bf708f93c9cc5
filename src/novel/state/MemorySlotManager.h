/*
 * Saving stores a map as dumped JSON text, and loading parses that text into a new map, so a
 * loaded map shares nothing with the one that was saved. Both work on the one `slots` table.
 * Nothing here suspends except `LoadOrDefault`, which awaits `Load` for a slot that exists.
 */
#pragma once

#include "novel/state/SlotManager.h"
#include "novel/state/StateMap.h"

#include <fmt/format.h>
#include <map>
#include <stdexcept>

namespace novel {

/// Keeps slots in memory as JSON text: for a run that saves nothing to disk, and for tests.
template <typename Map>
class MemorySlotManager : public ISaveSlotManager<Map> {
public:
    engine::Task<> Save(std::string slotId, std::shared_ptr<Map> map) override {
        this->OnBeforeSave.Raise(slotId);
        // Must run before `ToJson`: the map's hook packs the current records here, and without it
        // the text would hold whatever was collected last.
        map->OnBeforeSerialize();
        slots[slotId] = map->ToJson().dump();
        this->OnSaved.Raise(slotId);
        co_return;
    }
    engine::Task<std::shared_ptr<Map>> Load(std::string slotId) override {
        this->OnBeforeLoad.Raise(slotId);
        auto found = slots.find(slotId);
        // The before-load listeners have already run by now, so a missing slot gives them that
        // event with no `OnLoaded` after it.
        if (found == slots.end())
            throw std::runtime_error(fmt::format("Slot '{}' not found when loading '{}' data.", slotId, Map::TypeName));
        auto map = std::make_shared<Map>();
        map->FromJson(Json::parse(found->second));
        this->OnLoaded.Raise(slotId);
        co_return map;
    }
    engine::Task<std::shared_ptr<Map>> LoadOrDefault(std::string slotId) override {
        if (!slots.contains(slotId))
            co_return std::make_shared<Map>();
        co_return co_await Load(slotId);
    }
    bool SaveSlotExists(const std::string& slotId) const override { return slots.contains(slotId); }
    bool AnySaveExists() const override { return !slots.empty(); }
    void DeleteSaveSlot(const std::string& slotId) override { slots.erase(slotId); }
    void RenameSaveSlot(const std::string& source, const std::string& destination) override {
        if (auto found = slots.find(source); found != slots.end()) {
            slots[destination] = found->second;
            slots.erase(source);
        }
    }

    std::map<std::string, std::string> slots;
};

} // namespace novel
