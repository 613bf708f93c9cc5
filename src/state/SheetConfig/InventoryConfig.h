#pragma once

#include "state/SheetConfig/QKDataConfig.h"

#include <optional>
#include <string>
#include <vector>

/// The tokens a price is paid in. `Sta` is another name of `Stam`.
enum class ResTokenType { Stam = 0, Sta = 0, Piece = 1, BlueToken = 2, YellowToken = 3, None = 4 };

enum class InventoryCatagory { Doc = 0, CG = 1, Figma = 2, Widget = 3, Muisc = 4, Portrait = 5, Mark = 6 };

/// One detail cell of a collectible, unlocked with tokens.
struct InventoryDetailData {
    int offset = 0;
    ResTokenType token = ResTokenType::Stam;
    int tokenCount = 1;
    std::optional<std::string> desc;
};

/// A collectible of the encyclopedia. Its option string names growth effects ("effect"), an unlock ("unlock"),
/// "hidden", a "playback" script and the badge flags "rot" and "shine".
struct InventoryConfigDB {
    static constexpr const char* SPECIAL_ARG_UNLOCK = "unlock";
    static constexpr const char* SPECIAL_ARG_SHINE = "shine";
    static constexpr const char* SPECIAL_ARG_ROT = "rot";
    static constexpr const char* SPECIAL_ARG_DEFAULT = "default";

    std::string id;
    std::optional<std::string> title;
    InventoryCatagory catagroy = InventoryCatagory::Doc;
    std::optional<std::vector<InventoryDetailData>> details;
    std::optional<std::string> artFile;
    std::optional<std::string> extArg;

    /// How many cells its switch keeps: one per detail, 8 without a detail list.
    int SwitchLength() const { return details ? static_cast<int>(details->size()) : 8; }
    int DetailCount() const { return details ? static_cast<int>(details->size()) : 0; }
};

void from_json(const nlohmann::ordered_json& json, InventoryDetailData& row);
void from_json(const nlohmann::ordered_json& json, InventoryConfigDB& row);

using InventoryConfig = QKDataConfig<InventoryConfigDB>;

enum class InventoryGrowthEffectCategory { Stat = 0, Feature = 1 };

enum class InventoryGrowthEffectTarget {
    StaRecoverySecondsReduction = 0,
    StageClearSmallPieceBonus = 1,
    AdSmallPieceGain = 2,
    StageCostCompensation = 3,
    DailyFirstAdBonus = 4,
    EndingUnlockDay = 5,
    EndingUnlockNight = 6,
    PieceExchange = 7,
    GoodBonus = 8,
    WrongAnswerNum = 9,
    HintUsePiece = 10,
    StageAllCorrectBonus = 11,
    DailyFirstHintFree = 12,
};

enum class InventoryGrowthStatTarget {
    StaRecoverySecondsReduction = 0,
    StageClearSmallPieceBonus = 1,
    AdSmallPieceGain = 2,
    StageCostCompensation = 3,
    DailyFirstAdBonus = 4,
    EndingUnlockDay = 5,
    EndingUnlockNight = 6,
};

enum class InventoryGrowthFeatureTarget {
    PieceExchange = 0,
    GoodBonus = 1,
    WrongAnswerNum = 2,
    HintUsePiece = 3,
    StageAllCorrectBonus = 4,
    DailyFirstHintFree = 5,
};

/// A bonus or feature that collected items grant, per owned detail cell.
struct InventoryLevelEffectConfigDB {
    std::string id;
    std::optional<std::string> title;
    std::optional<std::string> desc;
    InventoryGrowthEffectCategory category = InventoryGrowthEffectCategory::Stat;
    InventoryGrowthEffectTarget target = InventoryGrowthEffectTarget::StaRecoverySecondsReduction;
    /// Added to the stat per stack.
    int value = 0;

    /// Throw std::out_of_range naming "target" when the target is of the other kind.
    InventoryGrowthStatTarget StatTarget() const;
    InventoryGrowthFeatureTarget FeatureTarget() const;
    std::string GetTitle() const { return title.value_or(""); }
    std::string GetDesc() const { return desc.value_or(""); }
};

void from_json(const nlohmann::ordered_json& json, InventoryLevelEffectConfigDB& row);

using InventoryLevelEffectConfig = QKDataConfig<InventoryLevelEffectConfigDB>;
