/*
 * Derives growth bonuses from the item table, the effect table and the switch cells of the
 * progress record, then answers reward, cost and text questions from them. Start registers the
 * service and picks up the effect table; RebuildCache then walks the items and folds their
 * unlocked cells into totals per stat and a set of features. The stat and feature getters read
 * only that cache, so a changed cell shows up after the next rebuild. Counting a good question
 * bypasses the cache and writes straight to the story, the reward counter and the piece total.
 */
#include "state/InventoryGrowthService.h"

#include "core/CmdOptParser.h"
#include "engine/Log.h"
#include "state/GlobalDB.h"
#include "state/GlobalData.h"
#include "state/UIStrings.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

// Not owned: it points at the service that started last, and goes back to null when that one is
// destroyed.
InventoryGrowthService* theService = nullptr;

} // namespace

InventoryGrowthService::~InventoryGrowthService() {
    // An older service may be destroyed after a newer one has started, so the pointer is cleared
    // only when it still names this object.
    if (theService == this)
        theService = nullptr;
}

InventoryGrowthService* InventoryGrowthService::Instance() {
    return theService;
}

void InventoryGrowthService::Start() {
    theService = this;
    // The table is looked up here and not in RebuildCache, so a table that arrives in db later is
    // noticed only by another Start. RebuildCache below needs this pointer, hence the order.
    EffectConfig = db.InventoryLevelEffectData ? &*db.InventoryLevelEffectData : nullptr;
    RebuildCache();
}

void InventoryGrowthService::ResetService() {
    statValues.clear();
    features.clear();
}

void InventoryGrowthService::DestroyService() {
    ResetService();
    EffectConfig = nullptr;
    if (theService == this)
        theService = nullptr;
}

// An item without extArg, or whose extArg lacks the command, yields an empty list, so callers can
// loop over the result without a check.
std::vector<std::string> InventoryGrowthService::GetEffectIds(const InventoryConfigDB& item) {
    if (!item.extArg)
        return {};
    return CmdOptParser(*item.extArg).TryGetCmdWithArgList(EffectArgKey).value_or(std::vector<std::string>{});
}

bool InventoryGrowthService::TryGetEffectId(const InventoryConfigDB& item, std::string& effectId) {
    const auto ids = GetEffectIds(item);
    if (ids.empty())
        return false;
    effectId = ids.front();
    return true;
}

// Clears the cache first, because the loop adds to the totals and a second run would otherwise
// count the same cells twice. An unknown effect id is logged and skipped, and the item's other
// effects still apply.
void InventoryGrowthService::RebuildCache() {
    ResetService();
    GlobalData* record = GlobalData::Instance();
    if (db.InventoryData && db.InventoryData->Count() && EffectConfig && EffectConfig->Count() && record) {
        for (const auto& [itemId, item] : *db.InventoryData) {
            for (const auto& effectId : GetEffectIds(item)) {
                const InventoryLevelEffectConfigDB* effect = EffectConfig->TryGetValue(effectId);
                if (!effect) {
                    engine::Log::Warning("Missing inventory growth effect: {}", effectId);
                    continue;
                }
                const SwitchVariable* row = FindIn(record->SwitchVariables, item.id);
                if (!row)
                    continue;
                const int stacks = CountUnlockedStacks(*row, item.DetailCount());
                if (stacks == 0)
                    continue;
                // A feature needs just one unlocked cell, and further cells or items naming it
                // change nothing. A stat grows with each cell: three cells of an effect with value
                // 2 add 6, on top of what other items gave the same stat.
                if (effect->category == InventoryGrowthEffectCategory::Feature)
                    features.insert(effect->FeatureTarget());
                else
                    statValues[effect->StatTarget()] += stacks * effect->value;
            }
        }
    }
    // Stands outside the condition so that it also runs when a table is missing or empty: the
    // totals are then zero and the interval returns to its unreduced length.
    SyncStamRecoveryInterval();
}

// Copies the reduced interval into the stamina manager's own config, which does not ask this
// service for it. Without a record, manager or config there is nothing to update.
void InventoryGrowthService::SyncStamRecoveryInterval() {
    GlobalData* record = GlobalData::Instance();
    if (record && record->liveStamMgr && record->liveStamMgr->config)
        record->liveStamMgr->config->timeInterval = GetCurrentStamRecoveryIntervalSeconds();
}

int InventoryGrowthService::GetStatValue(InventoryGrowthStatTarget stat) const {
    const auto found = statValues.find(stat);
    return found == statValues.end() ? 0 : found->second;
}

bool InventoryGrowthService::HasFeature(const std::string& effectId) const {
    if (effectId.empty() || !EffectConfig)
        return false;
    return HasFeature(EffectConfig->TryGetValue(effectId));
}

bool InventoryGrowthService::HasFeature(const InventoryLevelEffectConfigDB* effect) const {
    if (!effect)
        return false;
    switch (effect->category) {
    // The test is on the stat's total and not on this one effect, so another effect that raises
    // the same stat also makes this true.
    case InventoryGrowthEffectCategory::Stat: return GetStatValue(effect->StatTarget()) > 0;
    case InventoryGrowthEffectCategory::Feature: return HasFeature(effect->FeatureTarget());
    }
    return false;
}

int InventoryGrowthService::CountUnlockedStacks(const SwitchVariable& row, int detailCount) {
    int stacks = 0;
    // Both limits matter: a row may be shorter than the item's detail count, and cells past that
    // count are ignored. The row 2122 with a count of 3 gives 2.
    for (int i = 0; i < detailCount && i < row.Length(); ++i)
        stacks += row.Data()[static_cast<std::size_t>(i)] == '2';
    return stacks;
}

int InventoryGrowthService::GetCurrentStamRecoveryIntervalSeconds() const {
    // The floor wins over any larger reduction: if the subtraction leaves 1500 seconds, the answer
    // is 1800.
    return std::max(MinStamRecoveryIntervalSeconds,
                    GlobalDB::StamAutoRecoveryInterval -
                        GetStatValue(InventoryGrowthStatTarget::StaRecoverySecondsReduction));
}

int InventoryGrowthService::GetCurrentAdSmallPieceReward() const {
    return BaseAdSmallPieceReward + GetStatValue(InventoryGrowthStatTarget::AdSmallPieceGain);
}

int InventoryGrowthService::GetCurrentPieceToStaGain() const {
    return GlobalDB::PieceToStaCost;
}

int InventoryGrowthService::GetCurrentStaToSmallPieceCost() const {
    return GlobalDB::StaToSmallPieceCost;
}

int InventoryGrowthService::GetCurrentStageClearSmallPieceBonus(int) const {
    return BaseStageClearSmallPieceReward + GetStatValue(InventoryGrowthStatTarget::StageClearSmallPieceBonus);
}

bool InventoryGrowthService::TryGetCurrentStageClearSmallPieceBonus(int baseBonus, int& bonus) const {
    // The output is written in either case, so it also holds the computed amount when the answer
    // is false.
    bonus = GetCurrentStageClearSmallPieceBonus(baseBonus);
    return bonus > 0;
}

int InventoryGrowthService::GetCurrentStageCostCompensation(int failedRoundCount) const {
    if (failedRoundCount <= 0)
        return 0;
    // Gives back at most one per failed round: with a stat total of 2, one failure returns 1 and
    // three failures return 2.
    return std::min(failedRoundCount, GetStatValue(InventoryGrowthStatTarget::StageCostCompensation));
}

bool InventoryGrowthService::ShouldGrantStageAllCorrectBonus(bool isFirstClear, int failedRoundCount) const {
    return failedRoundCount == 0 && isFirstClear && HasFeature(InventoryGrowthFeatureTarget::StageAllCorrectBonus);
}

bool InventoryGrowthService::ShouldConsumeDailyFirstHintFree() const {
    GlobalData* record = GlobalData::Instance();
    return record && record->TryConsumeDailyFirstHintFree();
}

bool InventoryGrowthService::ShouldShowLockedCollectionEffect(const InventoryConfigDB* item) const {
    return item && (item->catagroy == InventoryCatagory::Portrait || item->catagroy == InventoryCatagory::Mark);
}

const InventoryLevelEffectConfigDB* InventoryGrowthService::TryGetEffect(const std::string& effectId) const {
    return EffectConfig ? EffectConfig->TryGetValue(effectId) : nullptr;
}

// Describes only the item's first effect, even when it lists several. An item with no effect, or
// with an id the table lacks, gives an empty text.
std::string InventoryGrowthService::GetEffectDescFromInventory(const InventoryConfigDB& item) const {
    std::string effectId;
    if (!TryGetEffectId(item, effectId))
        return "";
    const InventoryLevelEffectConfigDB* effect = TryGetEffect(effectId);
    return effect ? effect->GetDesc() : "";
}

// Finds which effect to name for the ad bonus. The cache keeps only the sum per stat and not its
// sources, so this walks the items again and answers with the first matching effect that has an
// unlocked cell.
std::optional<std::string> InventoryGrowthService::GetAdSmallPieceEffectId() const {
    GlobalData* record = GlobalData::Instance();
    if (!db.InventoryData || !EffectConfig || !record)
        return std::nullopt;
    for (const auto& [itemId, item] : *db.InventoryData) {
        for (const auto& effectId : GetEffectIds(item)) {
            const InventoryLevelEffectConfigDB* effect = EffectConfig->TryGetValue(effectId);
            if (!effect || effect->category != InventoryGrowthEffectCategory::Stat ||
                effect->target != InventoryGrowthEffectTarget::AdSmallPieceGain)
                continue;
            const SwitchVariable* row = FindIn(record->SwitchVariables, item.id);
            if (row && CountUnlockedStacks(*row, item.DetailCount()) > 0)
                return effectId;
        }
    }
    return std::nullopt;
}

// Counts one good question and pays a piece when the target is reached. In a native story the
// question counts only while the story is known, not yet cleared and below eight good questions of
// its own; otherwise nothing changes and the result carries the old count twice.
InventoryGrowthGoodQuestionRewardResult
InventoryGrowthService::HandleGoodQuestionReward(bool isPlayingNativeStory, const std::string& storyId, int,
                                                 GoodQuestionRewardManager& rewardManager) {
    constexpr int target = GoodQuestionRewardManager::TargetCount;
    GlobalData* record = GlobalData::Instance();
    const int old = rewardManager.CurrentCount();
    if (isPlayingNativeStory) {
        StoryInfo* story = record ? FindIn(record->storyInfos, storyId) : nullptr;
        if (!story || story->clear || story->good >= target)
            return {false, old, old, target, false};
        ++story->good;
    }
    const bool claimed = old + 1 >= target;
    // Equals old + 1 - target on a claim: 7 becomes 0, and a counter that had already reached 9
    // becomes 2, so the surplus is kept.
    rewardManager.SetCurrentCount(claimed ? old - (target - 1) : old + 1);
    if (claimed && record)
        record->piece.SetValue(record->piece.Value() + 1);
    // Reports the count before the piece was taken off, so a claim from 7 shows progress from 7 to
    // 8 of 8, although the stored counter is already 0.
    return {true, old, old + 1, target, claimed};
}

int InventoryGrowthService::CountAskedGoodQuestions(const StoryKeywordsDB* keywordData,
                                                    const OrderedMap<int, bool>* askedKeywords) const {
    if (!HasFeature(InventoryGrowthFeatureTarget::GoodBonus) || !keywordData || !askedKeywords)
        return 0;
    int count = 0;
    for (std::size_t m = 0; m < keywordData->mainKeywords.size(); ++m) {
        const auto& subs = keywordData->mainKeywords[m].subKeys;
        for (std::size_t s = 0; s < subs.size(); ++s) {
            // Asked keywords are keyed by main index times 100 plus sub index, so main 2, sub 5 is
            // 205. The keys stay distinct only while a main keyword has at most 100 sub keys.
            const bool* asked = FindIn(*askedKeywords, static_cast<int>(m * 100 + s));
            // The increment has to stay last: short-circuiting lets it run only for a good
            // question that was really asked. Reaching 8 ends both loops, which caps the result.
            if (subs[s].good && asked && *asked && ++count >= 8)
                return 8;
        }
    }
    return count;
}

std::string InventoryGrowthService::GetStageClearSuccessDesc(int smallPieceBaseBonus, int errorCount,
                                                             int allCorrectBonus) const {
    // The error count serves as the number of failed rounds, so a run without errors gets no
    // compensation and is marked perfect instead.
    return BuildStageClearSuccessDesc(GetCurrentStageClearStaBonus(GlobalDB::StaStageClearBonus, errorCount), 0,
                                      smallPieceBaseBonus + allCorrectBonus, errorCount == 0);
}

// Joins the rewards in a fixed order and leaves out amounts of zero or less. With sta 2, piece 0
// and small 4, the text shows sprite 0 with +2, then sprite 29 with +4. Each step checks for empty
// text first, so no separator leads the line.
std::string InventoryGrowthService::BuildStageClearSuccessDesc(int sta, int piece, int small, bool perfect) {
    std::string t;
    if (sta > 0)
        t = fmt::format("<sprite=0>+{}", sta);
    if (piece > 0)
        t = t.empty() ? fmt::format("<sprite=1>+{}", piece) : fmt::format("{}  <sprite=1>+{}", t, piece);
    if (small > 0)
        t = t.empty() ? fmt::format("<sprite=29>+{}", small) : fmt::format("{} <sprite=29>+{}", t, small);
    if (perfect)
        t = t.empty() ? UIStrings::完美 : t + " " + UIStrings::完美;
    // With no reward and no perfect mark, the plain heading is returned without the smaller
    // suffix.
    if (t.empty())
        return UIStrings::完全正确;
    return UIStrings::完全正确 + "<size=24>" + UIStrings::Format(UIStrings::完全正确奖励后缀, t) + "</size>";
}
