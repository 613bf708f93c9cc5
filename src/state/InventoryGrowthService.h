/*
 * Declares the growth service and the result it gives for a counted good question.
 * InitializeService, through Start, has to run before the getters give anything but base values,
 * and RebuildCache has to run again whenever unlocked cells change. The stat and feature queries
 * work on the two cached containers, while the static helpers need no running service and read
 * only their arguments.
 */
#pragma once

#include "novel/services/Service.h"
#include "state/SheetConfig/InventoryConfig.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class GlobalDB;
class GoodQuestionRewardManager;
class SwitchVariable;
struct StoryKeywordsDB;
// This declaration gives Hash no default, so the header has to spell out std::hash of int below,
// where the source file writes just the key and value types.
template <class Key, class Value, class Hash>
class OrderedMap;

/// One good question counted toward the next piece.
struct InventoryGrowthGoodQuestionRewardResult {
    // False when the question did not count; both progress fields then hold the unchanged counter.
    bool Handled = false;
    int StartProgress = 0;
    // Can reach MaxProgress, since it is taken before a claimed piece is subtracted from the
    // counter.
    int CurrentProgress = 0;
    int MaxProgress = 0;
    bool ClaimedReward = false;
    friend bool operator==(const InventoryGrowthGoodQuestionRewardResult&,
                           const InventoryGrowthGoodQuestionRewardResult&) = default;
};

/// Turns the collected inventory details (cells '2' in each item's switch) into stat totals and features, and
/// answers every cost or reward that depends on them.
class InventoryGrowthService : public novel::IService {
public:
    // Has to match the command name in the items' extArg text; if the two differ, no item yields
    // an effect.
    static constexpr const char* EffectArgKey = "effect";
    static constexpr int BaseAdSmallPieceReward = 5;
    static constexpr int BaseStageClearSmallPieceReward = 4;
    // Half an hour, the shortest recovery interval that reductions can lead to.
    static constexpr int MinStamRecoveryIntervalSeconds = 1800;

    explicit InventoryGrowthService(GlobalDB& db) : db(db) {}
    ~InventoryGrowthService() override;
    // Registration compares object addresses, so a copy would carry its own cache without ever
    // being the registered service.
    InventoryGrowthService(const InventoryGrowthService&) = delete;
    InventoryGrowthService& operator=(const InventoryGrowthService&) = delete;

    // Null before the first Start and again after the registered service is destroyed, so callers
    // have to check it.
    static InventoryGrowthService* Instance();

    /// Becomes `Instance` and builds the stats from the record there is.
    void Start();
    // The work is finished before the completed task is returned, so the cache can be used at
    // once.
    engine::Task<> InitializeService() override {
        Start();
        return engine::CompletedTask();
    }
    // Empties only the derived values; the service stays registered and keeps its effect table, so
    // RebuildCache can fill them again.
    void ResetService() override;
    void DestroyService() override;

    void RebuildCache();
    void SyncStamRecoveryInterval();
    int GetStatValue(InventoryGrowthStatTarget stat) const;
    bool HasFeature(InventoryGrowthFeatureTarget feature) const { return features.contains(feature); }
    bool HasFeature(const std::string& effectId) const;
    bool HasFeature(const InventoryLevelEffectConfigDB* effect) const;
    /// Cells '2' among the first `detailCount`.
    static int CountUnlockedStacks(const SwitchVariable& row, int detailCount);

    int GetCurrentStamRecoveryIntervalSeconds() const;
    int GetCurrentHintCost(bool isUgcMode) const { return isUgcMode ? 3 : 4; }
    int GetCurrentAdSmallPieceReward() const;
    int GetCurrentSmallPieceTarget(int baseTarget) const { return baseTarget; }
    int GetCurrentPieceToStaGain() const;
    int GetCurrentStaToSmallPieceCost() const;
    int GetCurrentStageClearSmallPieceBonus(int baseBonus) const;
    bool TryGetCurrentStageClearSmallPieceBonus(int baseBonus, int& bonus) const;
    int GetCurrentStageCostCompensation(int failedRoundCount) const;
    // With a base of 5, three failed rounds and a compensation total of 2, this gives 7.
    int GetCurrentStageClearStaBonus(int baseBonus, int failedRoundCount) const {
        return baseBonus + GetCurrentStageCostCompensation(failedRoundCount);
    }
    int GetCurrentStageClearPieceBonus() const { return 0; }
    bool ShouldGrantStageClearSmallPieceBonus(bool isFirstClear) const { return isFirstClear; }
    bool ShouldGrantStageAllCorrectBonus(bool isFirstClear, int failedRoundCount) const;
    bool ShouldShowWrongAnswerCount() const { return HasFeature(InventoryGrowthFeatureTarget::WrongAnswerNum); }
    /// Takes the day's free hint when it is still there.
    bool ShouldConsumeDailyFirstHintFree() const;
    bool ShouldShowLockedCollectionEffect(const InventoryConfigDB* item) const;

    /// The first argument of the item's "effect" command, when there is one.
    static bool TryGetEffectId(const InventoryConfigDB& item, std::string& effectId);
    /// Every effect id of the item's "effect" command, in order.
    static std::vector<std::string> GetEffectIds(const InventoryConfigDB& item);
    const InventoryLevelEffectConfigDB* TryGetEffect(const std::string& effectId) const;
    std::string GetEffectDescFromInventory(const InventoryConfigDB& item) const;
    std::optional<std::string> GetAdSmallPieceEffectId() const;

    InventoryGrowthGoodQuestionRewardResult HandleGoodQuestionReward(bool isPlayingNativeStory,
                                                                     const std::string& storyId, int questionId,
                                                                     GoodQuestionRewardManager& rewardManager);
    int CountAskedGoodQuestions(const StoryKeywordsDB* keywordData,
                                const OrderedMap<int, bool, std::hash<int>>* askedKeywords) const;
    std::string GetStageClearSuccessDesc(int smallPieceBaseBonus, int errorCount, int allCorrectBonus) const;
    static std::string BuildStageClearSuccessDesc(int stageClearStaBonus, int stageClearPieceBonus, int smallPieceTotal,
                                                  bool perfect);

private:
    // Held by reference, and EffectConfig points into it, so the database has to outlive the
    // service.
    GlobalDB& db;
    // A stat without an entry counts as 0; read it through GetStatValue.
    std::map<InventoryGrowthStatTarget, int> statValues;
    std::set<InventoryGrowthFeatureTarget> features;
    // Null until Start, after DestroyService, and when the database has no effect table.
    const InventoryLevelEffectConfig* EffectConfig = nullptr;
};
