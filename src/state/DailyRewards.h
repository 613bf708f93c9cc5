#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

/// Today's progress toward the daily ad reward: 5 watched ads make one claim.
class DailyAdRewardState {
public:
    int WatchedAdCount() const { return watchedAdCount; }
    int PendingClaimCount() const { return watchedAdCount / 5; }
    int ProgressToNextClaim() const { return watchedAdCount < 5 ? watchedAdCount : 5; }
    bool DailyFirstAdBonusClaimed() const { return dailyFirstAdBonusClaimed; }

    void RecordWatchedAd(int bonusProgress);
    bool TryClaimDailyFirstAdBonus(int bonusProgress);
    bool TryConsumeClaim();
    void ResetDaily();
    /// Records from before this state kept the count in `DailyAdCount` alone.
    void SyncLegacyCount(int dailyAdCount);
    void SetWatchedAdCount(int count) { watchedAdCount = count; }

    friend void to_json(nlohmann::ordered_json& json, const DailyAdRewardState& state);
    friend void from_json(const nlohmann::ordered_json& json, DailyAdRewardState& state);

private:
    int watchedAdCount = 0;
    int pendingClaimCount = 0;
    bool dailyFirstAdBonusClaimed = false;
};

/// Claim flags in the low 32 bits of one word; the high half is a fresh random number at every write, so the
/// stored number changes even when the flags do not.
class DailyRewardClaimTokens {
public:
    enum class DailyRewardType { ResetStamRecovery = 0, FirstHintFree = 3 };

    /// A claim on one flag; consuming it clears the flag. An empty token has no owner.
    class ClaimToken {
    public:
        ClaimToken() = default;
        void Consume();

    private:
        friend class DailyRewardClaimTokens;
        ClaimToken(int bit, DailyRewardClaimTokens* owner) : bitIndex(bit), owner(owner) {}
        int bitIndex = 0;
        DailyRewardClaimTokens* owner = nullptr;
    };

    /// All flags clear.
    DailyRewardClaimTokens();

    bool GetFlag(int bit) const { return (secret >> bit) & 1u; }
    void SetFlag(int bit);
    void ClearFlag(int bit);
    bool GetFlagAndToken(int bit, ClaimToken& token);
    bool GetFlagAndToken(DailyRewardType type, ClaimToken& token) {
        return GetFlagAndToken(static_cast<int>(type), token);
    }
    bool CanUseFirstHintFree(ClaimToken& token) { return GetFlagAndToken(DailyRewardType::FirstHintFree, token); }
    /// Every flag set.
    void ResetDailyReward();
    /// Sets bit 0, and bit 3 too when asked; the other flags keep their state.
    void ResetTrustedDailyReward(bool resetFirstHintFree);
    std::uint64_t Secret() const { return secret; }

    friend void to_json(nlohmann::ordered_json& json, const DailyRewardClaimTokens& tokens);
    friend void from_json(const nlohmann::ordered_json& json, DailyRewardClaimTokens& tokens);

private:
    void writeFlags(std::uint32_t flags);
    std::uint64_t secret = 0;
};

enum class DailyAdRewardType { Stam = 0, SmallPiece = 1 };

/// A rolled daily ad reward, not yet granted.
struct DailyAdRewardResult {
    int StamAmount = 0;
    int SmallPieceAmount = 0;

    DailyAdRewardResult() = default;
    DailyAdRewardResult(int stamAmount, int smallPieceAmount)
        : StamAmount(stamAmount), SmallPieceAmount(smallPieceAmount) {}
    DailyAdRewardResult(DailyAdRewardType type, int amount);

    DailyAdRewardType Type() const {
        return SmallPieceAmount > 0 && StamAmount <= 0 ? DailyAdRewardType::SmallPiece : DailyAdRewardType::Stam;
    }
    int Amount() const { return StamAmount > SmallPieceAmount ? StamAmount : SmallPieceAmount; }
    DailyAdRewardResult Add(int stamAmount, int smallPieceAmount) const {
        return {StamAmount + stamAmount, SmallPieceAmount + smallPieceAmount};
    }
    friend bool operator==(const DailyAdRewardResult&, const DailyAdRewardResult&) = default;
};
