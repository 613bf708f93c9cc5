#pragma once

#include "novel/resources/ResourceProvider.h"
#include "novel/services/Service.h"
#include "novel/services/Unlockables.h"

#include "story/unlockables/UnlockRules.h"

/// The game's unlockable items. Their state lives in the progress record: one switch per item, one cell per detail
/// of its inventory entry ('0' locked, '1' revealed and still to be paid, '2' unlocked). The service saves nothing
/// itself; the record is saved by its owner.
class QKUnlockableManager : public novel::IService, public novel::IUnlockableManager {
public:
    /// `resources` and `location` are where the unlockable pictures and pieces of music lie.
    explicit QKUnlockableManager(novel::IResourceProvider* resources = nullptr, std::string location = "Unlockables")
        : resources(resources), location(std::move(location)) {}

    engine::Task<> InitializeService() override;

    /// Every switch of the progress record, items and other switches alike.
    std::vector<std::string> ItemIds() const override;
    bool ItemUnlocked(const std::string& itemId) const override;
    bool ItemUnlockable(const std::string& itemId) const;
    bool ItemUnlocked2(const std::string& itemId) const;

    /// Reveals the item ("doc", or "doc_2" for its first two details): free details unlock, priced ones wait for
    /// payment and turn the collection red dot on. Unlocking with false changes nothing: the game never takes an
    /// unlock back. Throws std::out_of_range for a plain id without switch or inventory entry.
    void SetItemUnlocked(const std::string& itemId, bool unlocked) override;
    /// Unlocks the details outright, whatever they cost. The flag is not consulted: both unlock.
    void SetItemUnlocked2(const std::string& itemId, bool unlocked);
    void UnlockItem2(const std::string& itemId) { SetItemUnlocked2(itemId, false); }
    /// Reveals every item; switches that are no item of the inventory are skipped.
    void UnlockAllItems() override;
    void LockAllItems() override {}
    /// Every resource under the unlockables' location; none without a provider.
    engine::Task<std::vector<std::string>> LocateUnlockableResources() const;

private:
    void unlock(const std::string& itemId, bool outright);
    void unlock(const UnlockTarget& target, bool outright);

    novel::IResourceProvider* resources;
    std::string location;
};
