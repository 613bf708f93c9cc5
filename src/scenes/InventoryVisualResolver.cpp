/*
 * Turns an item id into the asset name of its picture. The id is checked against the inventory
 * table and the category, then its picture against the catalogue or the caller's test, and a
 * failure at either step leads to one more try with the default id.
 */
#include "scenes/InventoryVisualResolver.h"

#include "state/GlobalDB.h"

#include "engine/assets/Catalogue.h"

namespace {

std::optional<std::string> PictureOf(const InventoryConfigDB* row,
                                     const InventoryVisualResolver::PictureExists& exists) {
    if (!row || !row->artFile || row->artFile->empty())
        return std::nullopt;
    const std::string asset = "PortraitMark/" + *row->artFile;
    const bool found = exists ? exists(asset) : engine::Catalogue::Instance().Contains(asset);
    return found ? std::optional(asset) : std::nullopt;
}

} // namespace

// Returns null rather than a default row; falling back is left to PictureOrDefault.
const InventoryConfigDB* InventoryVisualResolver::GetConfigOrDefault(const std::string& inventoryId,
                                                                     InventoryCatagory category) {
    auto* db = GlobalDB::Instance();
    if (inventoryId.empty() || !db || !db->InventoryData)
        return nullptr;
    const auto* row = db->InventoryData->TryGetValue(inventoryId);
    return row && row->catagroy == category ? row : nullptr;
}

std::optional<std::string> InventoryVisualResolver::PictureOrDefault(const std::string& inventoryId,
                                                                     InventoryCatagory category,
                                                                     const PictureExists& exists) {
    if (auto picture = PictureOf(GetConfigOrDefault(inventoryId, category), exists))
        return picture;
    // A category other than Portrait takes the default mark, whose row must still match the
    // category asked for. The default passes the same checks, so the result can be empty.
    const char* fallback =
        category == InventoryCatagory::Portrait ? GlobalDB::DefaultPortraitId : GlobalDB::DefaultMarkId;
    return PictureOf(GetConfigOrDefault(fallback, category), exists);
}
