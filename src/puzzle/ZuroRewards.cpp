/*
 * Adds small pieces to the good-question counter, turns full targets into whole pieces, and
 * formats a hint. With a target of 8, a counter of 6 and 13 granted give a progress of 19, 2
 * pieces and 3 left on the counter.
 */
#include "puzzle/ZuroRewards.h"

#include "state/GlobalData.h"

#include <fmt/format.h>

SmallPieceGrant GrantSmallPieces(GlobalData& record, int amount) {
    constexpr int target = GoodQuestionRewardManager::TargetCount;
    if (!record.goodQuestionRewardManager)
        record.goodQuestionRewardManager = std::make_unique<GoodQuestionRewardManager>();
    GoodQuestionRewardManager& counter = *record.goodQuestionRewardManager;
    SmallPieceGrant grant;
    grant.startProgress = counter.CurrentCount();
    counter.AddCount(amount);
    grant.currentProgress = counter.CurrentCount();
    grant.playRewardAnimation = grant.currentProgress >= target;
    if (grant.playRewardAnimation) {
        grant.pieces = grant.currentProgress / target;
        counter.SetCurrentCount(grant.currentProgress % target);
        // Set silently so that the counters do not run ahead of the count-up; whoever shows the
        // grant has to call ForceNotify afterwards.
        record.piece.SilentSet(record.piece.Value() + grant.pieces);
    }
    return grant;
}

std::string HintText(const std::string& question, const std::string& answer) {
    return fmt::format("{}\n\n<color=#66E1F3>{}</color>", question, answer);
}
