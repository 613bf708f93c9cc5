#pragma once

#include "novel/state/SlotManagerBase.h"

#include "engine/io/Preferences.h"

#include <string>

namespace novel {

/// Keeps each slot as the JSON text of its map under one key of the player's preferences: `keyPrefix` + slot id.
/// Each save is on disk when it completes. A save that cannot be written fails and leaves the last good slot in
/// place; a slot that cannot be read is set aside under its key + ".corrupt".
template <typename Map>
class KeyValueSlotManager : public SlotManagerBase<Map> {
public:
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

    engine::Task<> Save(std::string slotId, std::shared_ptr<Map> map) override {
        this->Saving = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{this->Saving};
        this->OnBeforeSave.Raise(slotId);
        co_await WriteSlot(slotId, map);
        this->OnSaved.Raise(slotId);
    }

    void SetAsideDamagedSlot(const std::string& slotId) override {
        const auto key = SlotIdToKey(slotId);
        this->OnBeforeDelete.Raise(slotId);
        store.SetString(key + corruptSuffix, store.GetString(key));
        store.DeleteKey(key);
        this->OnDeleted.Raise(slotId);
    }

protected:
    void RemoveSlot(const std::string& slotId) override {
        store.DeleteKey(SlotIdToKey(slotId));
        store.Save();
    }
    void MoveSlot(const std::string& sourceSlotId, const std::string& destSlotId) override {
        store.SetString(SlotIdToKey(destSlotId), store.GetString(SlotIdToKey(sourceSlotId)));
        store.DeleteKey(SlotIdToKey(sourceSlotId));
        store.Save();
    }
    /// Stores and writes the map; when the write fails, the slot goes back to what it held and the error goes on.
    engine::Task<> WriteSlot(std::string slotId, std::shared_ptr<Map> map) override {
        map->OnBeforeSerialize();
        const auto key = SlotIdToKey(slotId);
        const bool existed = store.HasKey(key);
        const auto previous = store.GetString(key);
        store.SetString(key, map->ToJson().dump());
        try {
            store.Write();
        } catch (...) {
            if (existed)
                store.SetString(key, previous);
            else
                store.DeleteKey(key);
            throw;
        }
        co_return;
    }

    engine::Task<std::shared_ptr<Map>> ReadSlot(std::string slotId) override {
        try {
            co_return this->ParseSlot(store.GetString(SlotIdToKey(slotId)), slotId);
        } catch (const Json::exception& error) {
            engine::Log::Error("反序列化槽位 '{}' 失败: {}\n存档可能已损坏: {}", slotId, error.what(),
                               SlotIdToKey(slotId));
        }
        co_return nullptr;
    }

private:
    static constexpr const char* corruptSuffix = ".corrupt";

    std::string keyPrefix;
    engine::Preferences& store;
};

} // namespace novel
