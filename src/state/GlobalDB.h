#pragma once

#include "state/SheetConfig/ChapterConfig.h"
#include "state/SheetConfig/InventoryConfig.h"
#include "state/SheetConfig/KeywordConfig.h"
#include "state/SheetConfig/StoryConfig.h"

#include "novel/resources/Localization.h"
#include "novel/services/Service.h"

#include <functional>
#include <optional>
#include <string>

/// Reads the text of a named asset such as "Config/StoryConfig"; absent when the catalogue has no such asset.
using AssetReader = std::function<std::optional<std::string>(const std::string& name)>;

/// The five read-only content tables and the game's tuning numbers. Loaded once at start-up; each locale change
/// merges that locale's texts into the shared rows in place.
class GlobalDB : public novel::IService {
public:
    static constexpr int InitSta = 25;
    static constexpr int InitPiece = 1;
    static constexpr int StamMax = 20;
    static constexpr int StamAutoRecoveryInterval = 2820;
    static constexpr int StamAutoRecoveryLimit = 54;
    static constexpr int QuestionCost = 3;
    static constexpr int StaStageClearBonus = 3;
    static constexpr int HintCost = 4;
    static constexpr int StaBonus = 16;
    static constexpr int FinalAdRewardMinSta = 17;
    static constexpr int FinalAdRewardExtraCostStep = 3;
    static constexpr int FinalAdRewardMaxSta = 24;
    static constexpr int PieceToStaCost = 3;
    static constexpr int StaToSmallPieceCost = 4;
    static constexpr int DailyPieceToStaExchangeMax = 6;
    static constexpr int DailyHintUsePieceMax = 3;
    static constexpr int DailyAdRewardClaimStep = 5;
    static constexpr int DailyAdRewardStamMin = 4;
    static constexpr int DailyAdRewardStamMax = 20;
    static constexpr float DailyAdRewardStamMinChance = 0.78f;
    static constexpr float DailyAdRewardStamLowChance = 0.9f;
    static constexpr float DailyAdRewardStamMidChance = 0.98f;
    static constexpr int DailyAdRewardSmallPieceMin = 6;
    static constexpr int DailyAdRewardSilverMin = 9;
    static constexpr int DailyAdRewardGoldMin = 14;
    static constexpr int DailyAdRewardRainbowMin = 20;
    /// The top band includes it.
    static constexpr int DailyAdRewardSmallPieceMax = 24;
    static constexpr float DailyAdRewardSmallPieceMinChance = 0.805f;
    static constexpr float DailyAdRewardSmallPieceLowChance = 0.97f;
    static constexpr float DailyAdRewardSmallPieceMidChance = 0.99f;
    static constexpr int GoodQuestionRewardInitialTarget = 8;
    static constexpr int GoodQuestionRewardMaxTarget = 8;
    static constexpr int GoodQuestionRewardTargetStep = 0;
    static constexpr int GoodQuestionRewardPieceCount = 1;
    static constexpr int ChapterUnlockClearCount = 5;
    static constexpr int PwdReward = 8;
    static constexpr int MaxUgcItemPerPage = 10;
    static constexpr int MaxMyItemPerPage = 9;
    static constexpr int ZuroCacheLimit = 100;
    static constexpr int BacklogMax = 30;
    static constexpr const char* DefaultPortraitId = "101";
    static constexpr const char* DefaultMarkId = "201";
    static constexpr int PieceStageClearBonus = 0;

    /// Without a localisation service the tables keep their source texts.
    explicit GlobalDB(AssetReader reader, novel::LocalizationService* l10n = nullptr)
        : reader(std::move(reader)), l10n(l10n) {}
    ~GlobalDB() override;
    GlobalDB(const GlobalDB&) = delete;
    GlobalDB& operator=(const GlobalDB&) = delete;

    /// The live service, or null before it has loaded.
    static GlobalDB* Instance();

    /// Loads the tables in order (stories, keywords, inventory, growth effects, chapters) and becomes `Instance`.
    /// A table whose asset is missing stays absent; a table that does not parse fails the start-up.
    void LoadTables();
    /// Loads the tables and follows every locale change from then on.
    engine::Task<> InitializeService() override;
    /// The tables survive engine resets.
    void ResetService() override {}
    void DestroyService() override;

    /// Merges the translations of `locale` into inventory, growth effects, stories and keywords, in that order.
    /// Never throws: each table logs its own failures and keeps its earlier texts.
    void ReloadAll(const std::string& locale);

    std::optional<StoryConfig> StorysFlowData;
    std::optional<KeywordConfig> KeywordsData;
    std::optional<ChapterConfig> ChaptersData;
    std::optional<InventoryConfig> InventoryData;
    std::optional<InventoryLevelEffectConfig> InventoryLevelEffectData;

private:
    template <typename Table>
    std::optional<Table> load(const std::string& name);
    std::optional<nlohmann::ordered_json> loadTranslation(const std::string& name, const std::string& locale);
    void mergeInventory(const std::string& locale);
    void mergeEffects(const std::string& locale);
    void mergeStories(const std::string& locale);
    void mergeKeywords(const std::string& locale);

    AssetReader reader;
    novel::LocalizationService* l10n;
    int localeTask = 0;
};
