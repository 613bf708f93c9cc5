#pragma once

#include "novel/state/SlotManager.h"
#include "novel/state/StateMap.h"

#include "engine/Log.h"

#include <fmt/format.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace novel {

/// The loads that every stored slot shares, over how a manager reads, writes and sets aside one slot. An unreadable
/// slot is set aside, never deleted: a passing read error must not cost the player their progress.
template <typename Map>
class SlotManagerBase : public ISaveSlotManager<Map> {
public:
    using MapType = Map;

    engine::Task<std::shared_ptr<Map>> Load(std::string slotId) override {
        this->Loading = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{this->Loading};
        this->OnBeforeLoad.Raise(slotId);
        if (!this->SaveSlotExists(slotId))
            throw std::runtime_error(fmt::format("Slot '{}' not found when loading '{}' data.", slotId, Map::TypeName));
        auto map = co_await ReadSlot(slotId);
        if (!map)
            throw std::runtime_error(fmt::format(
                "Failed to deserialize slot '{}' for '{}' data. Save file may be corrupted.", slotId, Map::TypeName));
        this->OnLoaded.Raise(slotId);
        co_return map;
    }

    engine::Task<std::shared_ptr<Map>> LoadOrDefault(std::string slotId) override {
        if (this->SaveSlotExists(slotId)) {
            std::shared_ptr<Map> map;
            try {
                map = co_await ReadSlot(slotId);
            } catch (const std::exception& error) {
                engine::Log::Error("加载槽位 '{}' 时发生错误: {}，删除损坏的存档并返回默认数据。", slotId,
                                   error.what());
            }
            if (map) {
                this->OnLoaded.Raise(slotId);
                co_return map;
            }
            engine::Log::Warning("槽位 '{}' 反序列化失败，删除损坏的存档并返回默认数据。", slotId);
            SetAsideDamagedSlot(slotId);
        }
        auto fresh = std::make_shared<Map>();
        co_await WriteSlot(slotId, fresh);
        co_return fresh;
    }

    /// A missing slot is left alone, with no event.
    void DeleteSaveSlot(const std::string& slotId) override {
        if (!this->SaveSlotExists(slotId))
            return;
        this->OnBeforeDelete.Raise(slotId);
        RemoveSlot(slotId);
        this->OnDeleted.Raise(slotId);
    }
    /// Replaces the destination; a missing source is left alone, with no event.
    void RenameSaveSlot(const std::string& sourceSlotId, const std::string& destSlotId) override {
        if (!this->SaveSlotExists(sourceSlotId))
            return;
        this->OnBeforeRename.Raise(sourceSlotId, destSlotId);
        MoveSlot(sourceSlotId, destSlotId);
        this->OnRenamed.Raise(sourceSlotId, destSlotId);
    }

    /// Moves an unreadable slot to its name + ".corrupt", between the delete events. Throws, leaving it where it is,
    /// when it cannot be moved.
    virtual void SetAsideDamagedSlot(const std::string& slotId) = 0;

protected:
    virtual void RemoveSlot(const std::string& slotId) = 0;
    virtual void MoveSlot(const std::string& sourceSlotId, const std::string& destSlotId) = 0;
    /// Null after logging when the slot does not read as a map.
    virtual engine::Task<std::shared_ptr<Map>> ReadSlot(std::string slotId) = 0;
    /// Without events and without waiting for other saves. Throws when it cannot write, leaving the slot as it was.
    virtual engine::Task<> WriteSlot(std::string slotId, std::shared_ptr<Map> map) = 0;

    /// The map that `text` holds; null after a warning for a text that holds nothing. Throws `Json::exception` for
    /// a text that is no map.
    static std::shared_ptr<Map> ParseSlot(std::string_view text, const std::string& slotId) {
        auto json = Json::parse(text);
        if (json.is_null()) {
            engine::Log::Warning("反序列化槽位 '{}' 返回 null，JSON 数据可能为空或无效。", slotId);
            return nullptr;
        }
        auto map = std::make_shared<Map>();
        map->FromJson(json);
        map->OnAfterDeserialize();
        return map;
    }
};

} // namespace novel
