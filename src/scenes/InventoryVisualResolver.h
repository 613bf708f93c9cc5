#pragma once

#include "state/SheetConfig/InventoryConfig.h"

#include <functional>
#include <optional>
#include <string>

/// The picture of a portrait or mark by its item id, for the profile and the rankings: an empty, unknown or
/// mismatched id, or a picture not drawn, falls back to the default portrait "101" or mark "201".
class InventoryVisualResolver {
public:
    using PictureExists = std::function<bool(const std::string& asset)>;

    /// The row, when the id names one of that category.
    static const InventoryConfigDB* GetConfigOrDefault(const std::string& inventoryId, InventoryCatagory category);
    /// The picture's asset name, or none when not even the default has one. By default a picture exists when the
    /// catalogue holds it.
    static std::optional<std::string> PictureOrDefault(const std::string& inventoryId, InventoryCatagory category,
                                                       const PictureExists& exists = {});
};
