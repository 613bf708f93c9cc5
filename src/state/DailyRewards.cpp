/*
 * Counts watched ads, keeps the daily claim flags and stores both as JSON. Ads and bonuses feed
 * one counter, which pays for claims at five each. The flags share a word with random bits and
 * change through writeFlags; a token points back at its flags and clears one bit when consumed.
 */
#include "state/DailyRewards.h"

#include "engine/Clock.h"
#include "state/JsonFields.h"

#include <algorithm>
#include <limits>

void DailyAdRewardState::RecordWatchedAd(int bonusProgress) {
    // A negative bonus counts as 0, so an ad adds at least 1; a bonus of 2 adds 3.
    watchedAdCount += std::max(0, bonusProgress) + 1;
}

bool DailyAdRewardState::TryClaimDailyFirstAdBonus(int bonusProgress) {
    // A bonus of zero or less leaves the flag unset, so a later positive one can still be claimed
    // that day.
    if (dailyFirstAdBonusClaimed || bonusProgress <= 0)
        return false;
    dailyFirstAdBonusClaimed = true;
    watchedAdCount += bonusProgress;
    return true;
}

bool DailyAdRewardState::TryConsumeClaim() {
    if (watchedAdCount < 5)
        return false;
    // The surplus is kept: 7 leaves 2, and 12 leaves 7, enough for another claim.
    watchedAdCount -= 5;
    pendingClaimCount = 0;
    return true;
}

void DailyAdRewardState::ResetDaily() {
    watchedAdCount = 0;
    pendingClaimCount = 0;
    dailyFirstAdBonusClaimed = false;
}

void DailyAdRewardState::SyncLegacyCount(int dailyAdCount) {
    // The old count only fills an empty counter; it is neither added to a running one nor put in
    // its place.
    if (dailyAdCount > 0 && watchedAdCount <= 0)
        watchedAdCount = dailyAdCount;
}

void to_json(nlohmann::ordered_json& json, const DailyAdRewardState& state) {
    // Pending claims are worked out from the watched count, so the stored field is a constant 0.
    json = {{"watchedAdCount", state.watchedAdCount},
            {"pendingClaimCount", 0},
            {"dailyFirstAdBonusClaimed", state.dailyFirstAdBonusClaimed}};
}

void from_json(const nlohmann::ordered_json& json, DailyAdRewardState& state) {
    JsonFields::Read(json, "watchedAdCount", state.watchedAdCount);
    JsonFields::Read(json, "pendingClaimCount", state.pendingClaimCount);
    JsonFields::Read(json, "dailyFirstAdBonusClaimed", state.dailyFirstAdBonusClaimed);
}

void DailyRewardClaimTokens::ClaimToken::Consume() {
    // The token holds a bare pointer, so its flags object must outlive it and stay in place.
    if (owner)
        owner->ClearFlag(bitIndex);
}

DailyRewardClaimTokens::DailyRewardClaimTokens() {
    writeFlags(0);
}

void DailyRewardClaimTokens::writeFlags(std::uint32_t flags) {
    // The high half is drawn from [-2^31, 2^31 - 1).
    const int high = engine::Clocks::Random().Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    secret = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) | flags;
}

void DailyRewardClaimTokens::SetFlag(int bit) {
    // Narrowing drops the old random half. The bit must lie in 0 to 31; flags 1 with bit 3 become
    // 9.
    writeFlags(static_cast<std::uint32_t>(secret) | (1u << bit));
}

void DailyRewardClaimTokens::ClearFlag(int bit) {
    writeFlags(static_cast<std::uint32_t>(secret) & ~(1u << bit));
}

bool DailyRewardClaimTokens::GetFlagAndToken(int bit, ClaimToken& token) {
    if (!GetFlag(bit)) {
        // Overwritten so that a token left from an earlier call cannot clear anything.
        token = ClaimToken();
        return false;
    }
    // The flag stays set until the token is consumed.
    token = ClaimToken(bit, this);
    return true;
}

void DailyRewardClaimTokens::ResetDailyReward() {
    writeFlags(0xFFFF'FFFFu);
}

void DailyRewardClaimTokens::ResetTrustedDailyReward(bool resetFirstHintFree) {
    writeFlags(static_cast<std::uint32_t>(secret) | 1u);
    if (resetFirstHintFree)
        writeFlags(static_cast<std::uint32_t>(secret) | 1u | (1u << 3));
}

void to_json(nlohmann::ordered_json& json, const DailyRewardClaimTokens& tokens) {
    json = {{"secret", tokens.secret}};
}

void from_json(const nlohmann::ordered_json& json, DailyRewardClaimTokens& tokens) {
    JsonFields::Read(json, "secret", tokens.secret);
}

DailyAdRewardResult::DailyAdRewardResult(DailyAdRewardType type, int amount) {
    if (type == DailyAdRewardType::Stam)
        StamAmount = amount;
    else if (type == DailyAdRewardType::SmallPiece)
        SmallPieceAmount = amount;
}
