/*
 * Turns the counter of small pieces into whole pieces, one at a time or all at once, and keeps the
 * remainder for later.
 */
#include "state/GoodQuestionRewardManager.h"

#include "state/JsonFields.h"

bool GoodQuestionRewardManager::TryClaimReward(int& pieceReward) {
    pieceReward = 0;
    if (currentCount < TargetCount)
        return false;
    // Only one piece's worth goes: 19 becomes 11, and a second call can claim again.
    currentCount -= TargetCount;
    pieceReward = 1;
    return true;
}

int GoodQuestionRewardManager::ClaimAllRewards() {
    // The quotient must be taken before the counter is cut: 19 answers 2 and leaves 3.
    const int pieces = currentCount / TargetCount;
    currentCount %= TargetCount;
    return pieces;
}

void from_json(const nlohmann::ordered_json& json, GoodQuestionRewardManager& manager) {
    JsonFields::Read(json, "currentCount", manager.currentCount);
}
