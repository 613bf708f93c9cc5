/*
 * Checks how an item's picture is chosen: its own if the item exists, is of the requested kind and
 * has one drawn, otherwise the default of that kind, otherwise nothing. The resolver gets a
 * predicate that says which assets exist, so no real pictures are needed.
 */
#include "scenes/InventoryVisualResolver.h"

#include "state/GlobalDB.h"

#include <gtest/gtest.h>

namespace {

// Category 5 is queried as Portrait and 6 as Mark. The expected defaults, scarf and star, belong
// to the first entry of each.
std::optional<std::string> Tables(const std::string& name) {
    if (name != "Config/InventoryConfig")
        return std::nullopt;
    return R"({
      "101": {"id": "101", "catagroy": 5, "artFile": "scarf"},
      "102": {"id": "102", "catagroy": 5, "artFile": "moth"},
      "103": {"id": "103", "catagroy": 5, "artFile": "undrawn"},
      "201": {"id": "201", "catagroy": 6, "artFile": "star"},
      "202": {"id": "202", "catagroy": 6, "artFile": "bowls"}
    })";
}

TEST(InventoryVisual, AnItemWithoutItsOwnPictureShowsTheDefaultOfItsKind) {
    GlobalDB db{Tables};
    db.LoadTables();
    const auto drawn = [](const std::string& asset) { return asset != "PortraitMark/undrawn"; };
    struct Case {
        const char* id;
        InventoryCatagory category;
        const char* picture;
    };
    // After the plain hit on 102, each case falls back for its own reason: an empty id, an id not
    // in the table, a mark requested as a portrait, and a portrait whose picture is not drawn.
    for (auto [id, category, picture] : {Case{"102", InventoryCatagory::Portrait, "PortraitMark/moth"},
                                         Case{"", InventoryCatagory::Mark, "PortraitMark/star"},
                                         Case{"999", InventoryCatagory::Portrait, "PortraitMark/scarf"},
                                         Case{"202", InventoryCatagory::Portrait, "PortraitMark/scarf"},
                                         Case{"103", InventoryCatagory::Portrait, "PortraitMark/scarf"}})
        EXPECT_EQ(InventoryVisualResolver::PictureOrDefault(id, category, drawn), picture) << id;
    // The default goes through the same predicate, so it is not returned when it is missing too.
    EXPECT_EQ(InventoryVisualResolver::PictureOrDefault("202", InventoryCatagory::Mark,
                                                        [](const std::string&) { return false; }),
              std::nullopt)
        << "with no picture drawn at all there is none to show";
}

} // namespace
