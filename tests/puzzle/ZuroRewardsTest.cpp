/*
 * Checks how good-question points turn into pieces, and how hints are marked and shown.
 * GrantSmallPieces changes the record at once and returns the numbers for the count-up animation.
 */
#include "PuzzleFixture.h"

#include "puzzle/ZuroRewards.h"

namespace {

class RewardsTest : public PuzzleTest {};

TEST_F(RewardsTest, FullEightsBecomePiecesWhileTheCountUpRunsToTheUncappedValue) {
    const std::tuple<int, int, int, int, int> cases[] = {
        // counter, grant, shown up to, pieces, counter after
        {0, 5, 5, 0, 5},
        {3, 5, 8, 1, 0},
        {3, 64, 67, 8, 3},
    };
    // Eight points make a piece. From 3, a grant of 64 counts up to 67, which is 8 pieces with 3
    // left over; a grant of 5 reaches exactly 8 and leaves 0.
    for (const auto& [counter, amount, shown, pieces, after] : cases) {
        record().goodQuestionRewardManager->SetCurrentCount(counter);
        const int before = record().piece.Value();
        int notified = 0;
        // The listener refers to a counter local to this pass, so it has to be removed before the
        // pass ends.
        record().piece.AddListener([&](int) { ++notified; });
        const SmallPieceGrant grant = GrantSmallPieces(record(), amount);
        EXPECT_EQ(grant.startProgress, counter);
        EXPECT_EQ(grant.currentProgress, shown);
        EXPECT_EQ(grant.pieces, pieces);
        EXPECT_EQ(grant.playRewardAnimation, pieces > 0);
        EXPECT_EQ(record().goodQuestionRewardManager->CurrentCount(), after);
        EXPECT_EQ(record().piece.Value() - before, pieces);
        EXPECT_EQ(notified, 0) << "the new pieces are announced when the count-up ends";
        record().piece.ClearAllListener();
    }
}

TEST(ZuroHint, ATabHasItsOwnBitAndShowsItsRightAnswer) {
    EXPECT_EQ(HintBit(0) | HintBit(2), 0b101);
    // The bit wraps round after 32 tabs.
    EXPECT_EQ(HintBit(33), HintBit(1));
    EXPECT_EQ(HintText("谁？", "厨师"), "谁？\n\n<color=#66E1F3>厨师</color>");
}

} // namespace
