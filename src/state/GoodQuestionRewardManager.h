#pragma once

#include <nlohmann/json.hpp>

/// The saved counter of small pieces; eight make one piece.
class GoodQuestionRewardManager {
public:
    static constexpr int TargetCount = 8;

    int CurrentCount() const { return currentCount; }
    void SetCurrentCount(int count) { currentCount = count; }
    void IncrementCount() { ++currentCount; }
    void AddCount(int count) { currentCount += count; }
    /// Takes one piece's worth when there is one.
    bool TryClaimReward(int& pieceReward);
    /// Takes every whole piece and answers how many.
    int ClaimAllRewards();
    void Initialize() {}

    friend void to_json(nlohmann::ordered_json& json, const GoodQuestionRewardManager& manager) {
        json = {{"currentCount", manager.currentCount}};
    }
    friend void from_json(const nlohmann::ordered_json& json, GoodQuestionRewardManager& manager);

private:
    int currentCount = 0;
};
