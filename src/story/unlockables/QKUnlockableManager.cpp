/*
 * Keeps the unlock state of inventory items as strings of cells, one switch of the progress record
 * per item. Queries copy an item's cells out and hand them to the rules in UnlockRules. Changes go
 * through the private unlock, which lets a rule edit such a copy, writes it back, and only then
 * sets the red dot and rebuilds the growth cache. Detail counts and costs come from the inventory
 * table in GlobalDB, so the record and the table have to be loaded before an item can be changed.
 */
#include "story/unlockables/QKUnlockableManager.h"

#include "story/unlockables/UnlockRules.h"

#include "state/GlobalDB.h"
#include "state/GlobalData.h"
#include "state/InventoryGrowthService.h"

#include "engine/Log.h"

namespace {

GlobalData& progressRecord() {
    if (auto record = GlobalData::Instance())
        return *record;
    throw std::logic_error("the progress record is not loaded");
}

const InventoryConfigDB& inventoryEntry(const std::string& itemId) {
    auto db = GlobalDB::Instance();
    if (!db || !db->InventoryData)
        throw std::out_of_range("no inventory table");
    return (*db->InventoryData)[itemId];
}

// Gives null instead of throwing when the table is absent, which lets UnlockAllItems use it as a
// filter.
const InventoryConfigDB* findInventoryEntry(const std::string& itemId) {
    auto db = GlobalDB::Instance();
    return db && db->InventoryData ? db->InventoryData->TryGetValue(itemId) : nullptr;
}

// Costs keep the order of the details, so cost i belongs to cell i; an entry without details gives
// an empty list.
std::vector<int> costsOf(const InventoryConfigDB& entry) {
    std::vector<int> costs;
    for (const auto& detail : entry.details.value_or(std::vector<InventoryDetailData>{}))
        costs.push_back(detail.tokenCount);
    return costs;
}

std::string cellsOf(const SwitchVariable& row) {
    return row.ToString();
}

// Writes only cells that differ or lie past the row's end. The length test comes first so that no
// state is read beyond the row, and ascending order makes a short row grow one cell at a time.
void store(SwitchVariable& row, const std::string& cells) {
    for (int i = 0; i < static_cast<int>(cells.size()); ++i)
        if (i >= row.Length() || row.GetState(i) != cells[i])
            row.SetState(cells[i], i);
}

} // namespace

engine::Task<> QKUnlockableManager::InitializeService() {
    engine::Log::Info("Unlockable Manager Initialized");
    return engine::CompletedTask();
}

std::vector<std::string> QKUnlockableManager::ItemIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, row] : progressRecord().SwitchVariables)
        ids.push_back(id);
    return ids;
}

// The id is looked up whole: a "_2" suffix is not split off here as it is in unlock. A missing
// switch counts as not unlocked.
bool QKUnlockableManager::ItemUnlocked(const std::string& itemId) const {
    auto row = progressRecord().GetSwitch(itemId);
    return row && IsItemUnlocked(cellsOf(*row));
}

bool QKUnlockableManager::ItemUnlockable(const std::string& itemId) const {
    auto row = progressRecord().GetSwitch(itemId);
    return row && IsItemUnlockable(cellsOf(*row));
}

bool QKUnlockableManager::ItemUnlocked2(const std::string& itemId) const {
    auto row = progressRecord().GetSwitch(itemId);
    // An empty row is answered before the inventory lookup, which can throw.
    if (!row || row->Length() == 0)
        return false;
    return IsItemUnlocked2(cellsOf(*row), costsOf(inventoryEntry(itemId)));
}

void QKUnlockableManager::SetItemUnlocked(const std::string& itemId, bool unlocked) {
    if (unlocked)
        unlock(itemId, false);
}

void QKUnlockableManager::SetItemUnlocked2(const std::string& itemId, bool) {
    unlock(itemId, true);
}

engine::Task<std::vector<std::string>> QKUnlockableManager::LocateUnlockableResources() const {
    co_return resources ? resources->List(location) : std::vector<std::string>{};
}

void QKUnlockableManager::unlock(const std::string& itemId, bool outright) {
    unlock(ParseUnlockTarget(itemId), outright);
}

void QKUnlockableManager::unlock(const UnlockTarget& target, bool outright) {
    auto& record = progressRecord();
    auto row = record.GetSwitch(target.item);
    if (!row) {
        // A counted id such as "doc_2" is dropped quietly when its switch is missing; a plain id
        // throws.
        if (target.count)
            return;
        throw std::out_of_range("no switch for the item '" + target.item + "'");
    }
    const auto& entry = inventoryEntry(target.item);
    // Without a count the whole entry is meant. A count above the number of details is harmless,
    // as both rules stop at the last detail.
    auto count = target.count.value_or(entry.DetailCount());
    auto cells = cellsOf(*row);
    bool priced = false;
    // Unlocking outright leaves `priced` false, so it never turns the red dot on.
    if (outright)
        UnlockOutright(cells, static_cast<std::size_t>(entry.DetailCount()), count);
    else
        priced = RevealWithCosts(cells, costsOf(entry), count);
    store(*row, cells);
    if (priced)
        record.SetActiveRedDot(GlobalData::RedDot_Collection, true);
    if (auto growth = InventoryGrowthService::Instance())
        growth->RebuildCache();
}

// ItemIds returns a copy, so the record can change during the walk. The target is built directly
// rather than parsed, so an underscore in a switch's id is not taken for a count.
void QKUnlockableManager::UnlockAllItems() {
    // Other switches ("red_dot", "system") share the record; only inventory items are unlocked.
    for (const auto& id : ItemIds())
        if (findInventoryEntry(id))
            unlock(UnlockTarget{id, std::nullopt}, false);
}
