#pragma once

#include "novel/state/SlotManager.h"
#include "novel/state/StateMap.h"

#include "engine/Log.h"
#include "engine/io/Preferences.h"

#include <fmt/format.h>
#include <stdexcept>
#include <string>

namespace novel {

/// Keeps each slot as the JSON text of its map under one key of the player's preferences: `keyPrefix` + slot id.
/// Each save is on disk when it completes. A save that cannot be written fails and leaves the last good slot in
/// place; a slot that cannot be read is set aside under its key + ".corrupt", never dropped.
template <typename Map>
class KeyValueSlotManager : public ISaveSlotManager<Map> {
public:
    using MapType = Map;
    explicit KeyValueSlotManager(std::string keyPrefix, engine::Preferences& store = engine::Preferences::Instance())
        : keyPrefix(std::move(keyPrefix)), store(store) {}

    std::string SlotIdToKey(const std::string& slotId) const { return keyPrefix + slotId; }

    bool SaveSlotExists(const std::string& slotId) const override { return store.HasKey(SlotIdToKey(slotId)); }
    bool AnySaveExists() const override {
        for (const auto& key : store.Keys())
            if (key.starts_with(keyPrefix) && !key.ends_with(corruptSuffix))
                return true;
        return false;
    }

    void DeleteSaveSlot(const std::string& slotId) override {
        if (!SaveSlotExists(slotId))
            return;
        this->OnBeforeDelete.Raise(slotId);
        store.DeleteKey(SlotIdToKey(slotId));
        store.Save();
        this->OnDeleted.Raise(slotId);
    }

    void RenameSaveSlot(const std::string& sourceSlotId, const std::string& destSlotId) override {
        if (!SaveSlotExists(sourceSlotId))
            return;
        this->OnBeforeRename.Raise(sourceSlotId, destSlotId);
        store.SetString(SlotIdToKey(destSlotId), store.GetString(SlotIdToKey(sourceSlotId)));
        store.DeleteKey(SlotIdToKey(sourceSlotId));
        store.Save();
        this->OnRenamed.Raise(sourceSlotId, destSlotId);
    }

    engine::Task<> Save(std::string slotId, std::shared_ptr<Map> map) override {
        this->Saving = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{this->Saving};
        this->OnBeforeSave.Raise(slotId);
        write(slotId, *map);
        this->OnSaved.Raise(slotId);
        co_return;
    }

    engine::Task<std::shared_ptr<Map>> Load(std::string slotId) override {
        this->Loading = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{this->Loading};
        this->OnBeforeLoad.Raise(slotId);
        if (!SaveSlotExists(slotId))
            throw std::runtime_error(fmt::format("Slot '{}' not found when loading '{}' data.", slotId, Map::TypeName));
        auto map = read(slotId);
        if (!map)
            throw std::runtime_error(fmt::format(
                "Failed to deserialize slot '{}' for '{}' data. Save file may be corrupted.", slotId, Map::TypeName));
        this->OnLoaded.Raise(slotId);
        co_return map;
    }

    engine::Task<std::shared_ptr<Map>> LoadOrDefault(std::string slotId) override {
        if (SaveSlotExists(slotId)) {
            if (auto map = read(slotId)) {
                this->OnLoaded.Raise(slotId);
                co_return map;
            }
            engine::Log::Warning("槽位 '{}' 反序列化失败，删除损坏的存档并返回默认数据。", slotId);
            this->OnBeforeDelete.Raise(slotId);
            store.SetString(SlotIdToKey(slotId) + corruptSuffix, store.GetString(SlotIdToKey(slotId)));
            store.DeleteKey(SlotIdToKey(slotId));
            this->OnDeleted.Raise(slotId);
        }
        auto fresh = std::make_shared<Map>();
        write(slotId, *fresh);
        co_return fresh;
    }

private:
    static constexpr const char* corruptSuffix = ".corrupt";

    /// Stores and writes the map; when the write fails, the slot goes back to what it held and the error goes on.
    void write(const std::string& slotId, Map& map) {
        map.OnBeforeSerialize();
        const auto key = SlotIdToKey(slotId);
        const bool existed = store.HasKey(key);
        const auto previous = store.GetString(key);
        store.SetString(key, map.ToJson().dump());
        try {
            store.Write();
        } catch (...) {
            if (existed)
                store.SetString(key, previous);
            else
                store.DeleteKey(key);
            throw;
        }
    }

    /// Null after logging when the slot does not read as a map.
    std::shared_ptr<Map> read(const std::string& slotId) const {
        try {
            auto json = Json::parse(store.GetString(SlotIdToKey(slotId)));
            if (json.is_null()) {
                engine::Log::Warning("反序列化槽位 '{}' 返回 null，JSON 数据可能为空或无效。", slotId);
                return nullptr;
            }
            auto map = std::make_shared<Map>();
            map->FromJson(json);
            map->OnAfterDeserialize();
            return map;
        } catch (const Json::exception& error) {
            engine::Log::Error("反序列化槽位 '{}' 失败: {}\n存档可能已损坏: {}", slotId, error.what(),
                               SlotIdToKey(slotId));
        }
        return nullptr;
    }

    std::string keyPrefix;
    engine::Preferences& store;
};

} // namespace novel
