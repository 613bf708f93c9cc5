/*
 * Abstract access to a set of items, each locked or unlocked and known by a string id.
 */
#pragma once

#include <string>
#include <vector>

namespace novel {

/// Items the player unlocks once for good: pictures, music, documents.
class IUnlockableManager {
public:
    virtual ~IUnlockableManager() = default;
    virtual std::vector<std::string> ItemIds() const = 0;
    virtual bool ItemUnlocked(const std::string& itemId) const = 0;
    virtual void SetItemUnlocked(const std::string& itemId, bool unlocked) = 0;
    // This and LockItem both go through SetItemUnlocked, so an implementation has one place to
    // change an item's state.
    virtual void UnlockItem(const std::string& itemId) { SetItemUnlocked(itemId, true); }
    virtual void LockItem(const std::string& itemId) { SetItemUnlocked(itemId, false); }
    virtual void UnlockAllItems() = 0;
    virtual void LockAllItems() = 0;
};

} // namespace novel
