/*
 * Decides when a new day starts for the player's record, and keeps the daily limits and ad rewards
 * that hang on it. Two day keys run side by side: the local one resets the ad, exchange and hint
 * counters; the trusted one resets the live stamina limit and the reward tokens, and moves only
 * when the platform clock can name a trusted day. ApplyDailyRefreshIfNeeded drives both. An ad
 * reward takes three steps: a watch is recorded, TryClaimDailyAdReward spends a claim and rolls
 * the amounts, and ApplyDailyAdReward pays them out.
 */
#include "state/GlobalData.h"
#include "engine/Clock.h"
#include "state/GlobalDB.h"
#include "state/InventoryGrowthService.h"
#include "state/PlatformTimeManager.h"
#include "state/TmpData.h"

#include <algorithm>

namespace {

// Null when there is no gateway, so callers need a path without a clock.
PlatformTimeManager* platformClock() {
    IPlatformGateway* gateway = IPlatformGateway::Current();
    return gateway ? gateway->GetTimeManager() : nullptr;
}

int dailyFirstAdBonus() {
    InventoryGrowthService* growth = InventoryGrowthService::Instance();
    return growth ? growth->GetStatValue(InventoryGrowthStatTarget::DailyFirstAdBonus) : 0;
}

} // namespace

// An amount of zero or less succeeds and changes nothing. The new balance is not saved here.
bool GlobalData::TryConsumeSta(int amount) {
    if (amount <= 0)
        return true;
    // A balance equal to the amount is enough and drops to 0. When it is short, debug mode still
    // reports success but leaves the balance untouched.
    if (stam.Value() < amount)
        return TmpData::Instance().VenueDebugMode;
    stam.SetValue(stam.Value() - amount);
    return true;
}

bool GlobalData::ApplyDailyRefreshIfNeeded() {
    PlatformTimeManager* clock = platformClock();
    // The clock needs the saved sync times before it is asked for a trusted day below.
    if (clock)
        clock->LoadTrustedState(TrustedUtcTime, TrustedSyncLocalUtcTime);
    // Both results are taken before they are tested; joining the calls with || would skip the
    // trusted refresh whenever the local one applied.
    const bool local = applyLocalDailyRefresh(clock);
    const bool trusted = applyTrustedDailyRefresh(clock);
    // Copied back even when no day changed, though in that case nothing is saved here.
    if (clock)
        SaveTrustedTimeState(*clock);
    if (!local && !trusted)
        return false;
    Save(false);
    return true;
}

bool GlobalData::applyLocalDailyRefresh(PlatformTimeManager* clock) {
    // Without a platform clock the day comes from the system's UTC time, shifted by the same
    // business-day offset.
    const std::string today = clock ? clock->GetLocalDailyResetDateString(Dates::BusinessDayOffsetHours)
                                    : Dates::DayKey(Dates::UtcNow(), Dates::BusinessDayOffsetHours);
    if (today == localDailyBusinessDayKey)
        return false;
    localDailyBusinessDayKey = today;
    if (!dailyAdRewardState)
        dailyAdRewardState = std::make_unique<DailyAdRewardState>();
    dailyAdRewardState->ResetDaily();
    DailyAdCount = 0;
    DailyPieceToStaExchangeCount = 0;
    DailyHintUsePieceCount = 0;
    return true;
}

bool GlobalData::applyTrustedDailyRefresh(PlatformTimeManager* clock) {
    if (!clock)
        return false;
    const std::string today = clock->GetTrustedDailyResetDateString(Dates::BusinessDayOffsetHours);
    // An empty string means that no trusted day is known yet, so the old key stays and a later
    // call can still refresh.
    if (today.empty() || today == trustedStaminaBusinessDayKey)
        return false;
    trustedStaminaBusinessDayKey = today;
    if (liveStamMgr && liveStamMgr->config) {
        // The limit goes back to its configured value before ForceUpdate, so the update already
        // works with the new day's limit.
        liveStamMgr->currentTokenLimit = liveStamMgr->config->tokenLimit;
        liveStamMgr->ForceUpdate();
    }
    if (!dailyRewardClaimTokens)
        dailyRewardClaimTokens = std::make_unique<DailyRewardClaimTokens>();
    InventoryGrowthService* growth = InventoryGrowthService::Instance();
    // Without the growth service the free first hint counts as not unlocked.
    dailyRewardClaimTokens->ResetTrustedDailyReward(
        growth && growth->HasFeature(InventoryGrowthFeatureTarget::DailyFirstHintFree));
    return true;
}

// Changes nothing. An unknown trusted day counts as pending here, whereas applyTrustedDailyRefresh
// treats it as nothing to do.
bool GlobalData::IsTrustedStaminaRefreshPending() const {
    PlatformTimeManager* clock = platformClock();
    if (!clock)
        return true;
    const std::string today = clock->GetTrustedDailyResetDateString(Dates::BusinessDayOffsetHours);
    return today.empty() || today != trustedStaminaBusinessDayKey;
}

void GlobalData::SaveTrustedTimeState(const PlatformTimeManager& clock) {
    TrustedUtcTime = clock.LastTrustedUtcTime();
    TrustedSyncLocalUtcTime = clock.LastTrustedSyncLocalUtcTime();
}

bool GlobalData::TryConsumePieceToStaExchange() {
    // With a limit of 6, the sixth exchange raises the count from 5 to 6 and the seventh is
    // refused. Only the count changes: the caller moves the pieces and the stamina, and saves.
    if (DailyPieceToStaExchangeCount >= GlobalDB::DailyPieceToStaExchangeMax)
        return false;
    ++DailyPieceToStaExchangeCount;
    return true;
}

int GlobalData::GetRemainingPieceToStaExchangeCount() const {
    // Clamped because a loaded count may lie above the limit: 8 used of 6 gives 0, not -2.
    return std::max(0, GlobalDB::DailyPieceToStaExchangeMax - DailyPieceToStaExchangeCount);
}

bool GlobalData::TryConsumePieceToUnlockHint() {
    if (DailyHintUsePieceCount >= GlobalDB::DailyHintUsePieceMax)
        return false;
    ++DailyHintUsePieceCount;
    return true;
}

int GlobalData::GetRemainingHintUsePieceCount() const {
    return std::max(0, GlobalDB::DailyHintUsePieceMax - DailyHintUsePieceCount);
}

bool GlobalData::TryConsumeDailyFirstHintFree() {
    if (!dailyRewardClaimTokens)
        dailyRewardClaimTokens = std::make_unique<DailyRewardClaimTokens>();
    // CanUseFirstHintFree fills in the token, and the hint is spent only when that token is
    // consumed.
    DailyRewardClaimTokens::ClaimToken token;
    if (!dailyRewardClaimTokens->CanUseFirstHintFree(token))
        return false;
    token.Consume();
    Save(false);
    return true;
}

void GlobalData::RecordRewardAdWatchWithDailyFirstBonus() {
    if (!dailyAdRewardState)
        dailyAdRewardState = std::make_unique<DailyAdRewardState>();
    dailyAdRewardState->RecordWatchedAd(0);
    // The watch is recorded before the bonus is claimed, and the count is read after both, so
    // DailyAdCount mirrors the final state.
    dailyAdRewardState->TryClaimDailyFirstAdBonus(dailyFirstAdBonus());
    DailyAdCount = dailyAdRewardState->WatchedAdCount();
}

void GlobalData::RecordRewardAdWatch() {
    if (!dailyAdRewardState)
        dailyAdRewardState = std::make_unique<DailyAdRewardState>();
    dailyAdRewardState->RecordWatchedAd(0);
    DailyAdCount = dailyAdRewardState->WatchedAdCount();
}

bool GlobalData::TryClaimDailyAdReward(DailyAdRewardResult& reward) {
    // Cleared first, so a refused claim leaves no amounts from an earlier one.
    reward = {};
    // Unlike the recording methods, this creates no missing state: with no recorded ads there is
    // nothing to claim.
    if (!dailyAdRewardState || !dailyAdRewardState->TryConsumeClaim())
        return false;
    DailyAdCount = dailyAdRewardState->WatchedAdCount();
    const int layers = dailyFirstAdBonus();
    int stamina = RollDailyAdReward(GlobalDB::DailyAdRewardStamMin, GlobalDB::DailyAdRewardStamMax,
                                    GlobalDB::DailyAdRewardStamMinChance, GlobalDB::DailyAdRewardStamLowChance,
                                    GlobalDB::DailyAdRewardStamMidChance);
    int smallPieces = RollDailyAdRewardSmallPiece();
    // Each bonus layer adds 1 stamina with a 94% chance, and in the next loop 2 or 3 small pieces
    // with even odds. Two layers thus add 0 to 2 stamina and 4 to 6 small pieces.
    for (int layer = 0; layer < layers; ++layer)
        stamina += engine::Clocks::Random().Value() < 0.94f ? 1 : 0;
    for (int layer = 0; layer < layers; ++layer)
        smallPieces += engine::Clocks::Random().Value() < 0.5f ? 2 : 3;
    reward = {stamina, smallPieces};
    // Saves the spent claim only; the caller still has to pass the reward to ApplyDailyAdReward.
    Save(false);
    return true;
}

void GlobalData::ApplyDailyAdReward(const DailyAdRewardResult& reward) {
    stam.SetValue(stam.Value() + reward.StamAmount);
    if (reward.SmallPieceAmount >= 1) {
        if (!goodQuestionRewardManager)
            goodQuestionRewardManager = std::make_unique<GoodQuestionRewardManager>();
        // Small pieces carry over into whole ones. With a TargetCount of 8, 5 held plus 14 won
        // make 19: 2 pieces are added and 3 small ones remain.
        const int total = goodQuestionRewardManager->CurrentCount() + reward.SmallPieceAmount;
        goodQuestionRewardManager->SetCurrentCount(total % GoodQuestionRewardManager::TargetCount);
        if (total >= GoodQuestionRewardManager::TargetCount)
            AddPiecesAndNotify(total / GoodQuestionRewardManager::TargetCount);
    }
    Save(false);
}

// The chances are cumulative limits for one draw and must rise. The stamina values give 4 in 78%
// of rolls, 5 in 12%, 6 to 19 in 8% and 20 in 2%; Range leaves out its upper end.
int GlobalData::RollDailyAdReward(int minAmount, int maxAmount, float minChance, float lowChance, float midChance) {
    const float draw = engine::Clocks::Random().Value();
    if (draw < minChance)
        return minAmount;
    if (draw < lowChance)
        return minAmount + 1;
    if (draw < midChance)
        return engine::Clocks::Random().Range(minAmount + 2, maxAmount);
    return maxAmount;
}

// One draw picks the band and a second the amount: 6 to 8 in 80.5% of rolls, 9 to 13 in 16.5%, 14
// to 19 in 2% and 20 to 24 in 1%.
int GlobalData::RollDailyAdRewardSmallPiece() {
    const float draw = engine::Clocks::Random().Value();
    if (draw < GlobalDB::DailyAdRewardSmallPieceMinChance)
        return engine::Clocks::Random().Range(GlobalDB::DailyAdRewardSmallPieceMin, GlobalDB::DailyAdRewardSilverMin);
    if (draw < GlobalDB::DailyAdRewardSmallPieceLowChance)
        return engine::Clocks::Random().Range(GlobalDB::DailyAdRewardSilverMin, GlobalDB::DailyAdRewardGoldMin);
    if (draw < GlobalDB::DailyAdRewardSmallPieceMidChance)
        return engine::Clocks::Random().Range(GlobalDB::DailyAdRewardGoldMin, GlobalDB::DailyAdRewardRainbowMin);
    // The top band includes its upper end.
    return engine::Clocks::Random().Range(GlobalDB::DailyAdRewardRainbowMin, GlobalDB::DailyAdRewardSmallPieceMax + 1);
}
