/*
 * Reads collectibles and growth effects from JSON and narrows an effect's target to the stat or
 * the feature enum. Enum fields are read as plain numbers, and a target's range is checked only
 * when StatTarget or FeatureTarget is called.
 */
#include "state/SheetConfig/InventoryConfig.h"

#include "state/JsonFields.h"

#include <stdexcept>

using JsonFields::Json;

namespace {

template <typename Enum>
void readEnum(const Json& json, const char* key, Enum& out) {
    // Starting from the field's current value means that it survives if Read leaves the number
    // alone.
    int number = static_cast<int>(out);
    JsonFields::Read(json, key, number);
    out = static_cast<Enum>(number);
}

[[noreturn]] void targetOutOfRange(InventoryGrowthEffectTarget target) {
    throw std::out_of_range("target: " + std::to_string(static_cast<int>(target)) + " is out of range");
}

} // namespace

void from_json(const Json& json, InventoryDetailData& row) {
    JsonFields::Read(json, "offset", row.offset);
    readEnum(json, "token", row.token);
    JsonFields::Read(json, "tokenCount", row.tokenCount);
    JsonFields::Read(json, "desc", row.desc);
}

void from_json(const Json& json, InventoryConfigDB& row) {
    JsonFields::Read(json, "id", row.id);
    JsonFields::Read(json, "title", row.title);
    readEnum(json, "catagroy", row.catagroy);
    JsonFields::Read(json, "details", row.details);
    JsonFields::Read(json, "artFile", row.artFile);
    JsonFields::Read(json, "extArg", row.extArg);
}

InventoryGrowthStatTarget InventoryLevelEffectConfigDB::StatTarget() const {
    const int number = static_cast<int>(target);
    // The number alone decides, not `category`. Targets 0 to 6 have the same numbers in both
    // enums, so the cast needs no shift.
    if (number < 0 || number > 6)
        targetOutOfRange(target);
    return static_cast<InventoryGrowthStatTarget>(number);
}

InventoryGrowthFeatureTarget InventoryLevelEffectConfigDB::FeatureTarget() const {
    const int number = static_cast<int>(target);
    if (number < 7 || number > 12)
        targetOutOfRange(target);
    // Features follow the seven stats, so HintUsePiece is 10 as a target and 10 - 7 = 3 here.
    // Inserting a target means changing both bounds, this shift and the narrower enum together.
    return static_cast<InventoryGrowthFeatureTarget>(number - 7);
}

void from_json(const Json& json, InventoryLevelEffectConfigDB& row) {
    JsonFields::Read(json, "id", row.id);
    JsonFields::Read(json, "title", row.title);
    JsonFields::Read(json, "desc", row.desc);
    readEnum(json, "category", row.category);
    readEnum(json, "target", row.target);
    JsonFields::Read(json, "value", row.value);
}
