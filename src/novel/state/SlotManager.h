#pragma once

#include "engine/async/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace novel {

/// Listeners of one slot event; each gets the slot id (a rename: source and destination).
template <typename... Args>
class SlotEvent {
public:
    void Subscribe(std::function<void(const Args&...)> listener) { listeners.push_back(std::move(listener)); }
    void Raise(const Args&... args) const {
        auto current = listeners;
        for (const auto& listener : current)
            listener(args...);
    }

private:
    std::vector<std::function<void(const Args&...)>> listeners;
};

/// Stores whole state maps under slot ids. The state service never touches storage itself.
template <typename Map>
class ISaveSlotManager {
public:
    virtual ~ISaveSlotManager() = default;

    /// One save of a manager at a time; a failure goes to the caller.
    virtual engine::Task<> Save(std::string slotId, std::shared_ptr<Map> map) = 0;
    /// Fails when the slot is missing or unreadable.
    virtual engine::Task<std::shared_ptr<Map>> Load(std::string slotId) = 0;
    /// A missing or unreadable slot is replaced by an empty map, which is written and answered.
    virtual engine::Task<std::shared_ptr<Map>> LoadOrDefault(std::string slotId) = 0;
    virtual bool SaveSlotExists(const std::string& slotId) const = 0;
    virtual bool AnySaveExists() const = 0;
    virtual void DeleteSaveSlot(const std::string& slotId) = 0;
    virtual void RenameSaveSlot(const std::string& sourceSlotId, const std::string& destSlotId) = 0;

    SlotEvent<std::string> OnBeforeSave, OnSaved, OnBeforeLoad, OnLoaded, OnBeforeDelete, OnDeleted;
    SlotEvent<std::string, std::string> OnBeforeRename, OnRenamed;
    bool Loading = false;
    bool Saving = false;
};

} // namespace novel
