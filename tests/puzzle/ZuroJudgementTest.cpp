/*
 * Checks the final judgement from the bare comparison of answers up to its effects on the record.
 * JudgeAnswers only compares; ApplyJudgement also counts the try, marks the clear, grants pieces
 * and stamina, and tells the caller what to save, report or raise. The cases set built-in runs,
 * which write to the record, against player-made ones, which keep their failures in their own
 * store. The last test asks which achievement a clear earns.
 */
#include "PuzzleFixture.h"

#include "puzzle/ZuroJudgement.h"

namespace {

std::vector<StoryQuestion> ThreeQuestions() {
    return {StoryQuestion("谁", std::vector<std::string>{"厨师", "客人", "猫"}),
            StoryQuestion("何时", std::vector<std::string>{"清晨", "深夜"}),
            StoryQuestion("为何", std::vector<std::string>{"失手", "故意"})};
}

TEST(ZuroJudge, OnlyTheFirstAnswerIsRight) {
    const auto questions = ThreeQuestions();
    // A row holds the chosen indices, the verdict, the number of wrong answers and their texts. A
    // question left open (-1) and an index past the list (7) both count as wrong but add no text,
    // so the count can be larger than the list.
    const std::tuple<std::vector<int>, bool, int, std::vector<std::string>> cases[] = {
        {{0, 0, 0}, true, 0, {}},
        {{1, 0, 1}, false, 2, {"客人", "故意"}},
        {{-1, 0, 0}, false, 1, {}},
        {{0, 7, 0}, false, 1, {}},
    };
    for (const auto& [selection, clear, wrong, texts] : cases) {
        const JudgedAnswers judged = JudgeAnswers(questions, selection);
        EXPECT_EQ(judged.clear, clear);
        EXPECT_EQ(judged.wrongCount, wrong);
        EXPECT_EQ(judged.wrongAnswers, texts);
    }
}

TEST(ZuroJudge, TheAdOfferGrowsWithTheStaminaSpentUpToItsCeiling) {
    // The pairs sit around the bends of the curve: 17 up to 20 spent, then spent minus 3 up to 24
    // (23 gives 20), then one more for 3 further spent (27 gives 22), and 24 from 33 on.
    for (auto [spent, offer] :
         {std::pair{3, 17}, {19, 17}, {20, 17}, {23, 20}, {24, 21}, {26, 21}, {27, 22}, {32, 23}, {33, 24}, {99, 24}})
        EXPECT_EQ(CalculateFinalAdRewardSta(spent), offer) << spent << " spent";
}

class JudgementTest : public PuzzleTest {
protected:
    JudgementOutcome Judge(std::vector<int> selection, ZuroProgress& progress, bool builtIn = true,
                           bool nonPersistent = false) {
        // The context is filled by position, so its order has to match the struct. The story id
        // changes with the kind of run: "1" is in the record's tables, "ugc-7" stands for a
        // player's puzzle.
        return ApplyJudgement(
            {record(), progress, builtIn, nonPersistent, false, builtIn ? "1" : "ugc-7", &keywords, &growth, false},
            ThreeQuestions(), selection);
    }
};

TEST_F(JudgementTest, OnlyTheFirstFailureOfAnUnclearedStoryIsReported) {
    const JudgementOutcome first = Judge({1, 0, 0}, *builtInStore);
    EXPECT_TRUE(first.reportWrongAnswers);
    EXPECT_FALSE(first.save) << "a failed judgement is not saved";
    EXPECT_FALSE(Judge({1, 0, 0}, *builtInStore).reportWrongAnswers);
    EXPECT_EQ(record().StoryQuestionErrorCount, 2);
    EXPECT_EQ(record().JudgeCount, 2);

    // The count goes back to 0 before both of the next cases. Left at 2, it would refuse the
    // report by itself, and neither the lack of a text nor the cleared story would be tested.
    record().StoryQuestionErrorCount = 0;
    EXPECT_FALSE(Judge({-1, -1, -1}, *builtInStore).reportWrongAnswers) << "no wrong text to send";
    record().StoryQuestionErrorCount = 0;
    record().storyInfos.at("1").clear = true;
    EXPECT_FALSE(Judge({1, 0, 0}, *builtInStore).reportWrongAnswers);
}

TEST_F(JudgementTest, AFirstClearOfABuiltInStoryEndsItsRunAndRewards) {
    record().lastActiveSenario = "1";
    const JudgementOutcome outcome = Judge({0, 0, 0}, *builtInStore);
    EXPECT_TRUE(outcome.firstClear && outcome.raiseClearEvent && outcome.save);
    EXPECT_TRUE(record().storyInfos.at("1").clear);
    EXPECT_EQ(record().lastActiveSenario, "");
    EXPECT_EQ(record().JudgeSuccessCount, 1);
    EXPECT_EQ(outcome.smallPieces,
              growth.GetCurrentStageClearSmallPieceBonus(4) + (growth.ShouldGrantStageAllCorrectBonus(true, 0)));

    // The second clear of the same story still gets its text, but no pieces.
    const JudgementOutcome again = Judge({0, 0, 0}, *builtInStore);
    EXPECT_FALSE(again.firstClear);
    EXPECT_EQ(again.smallPieces, 0);
    EXPECT_EQ(again.clearText, "完全正确");
}

TEST_F(JudgementTest, APlayerMadeClearLeavesTheUnfinishedBuiltInStoryAlone) {
    record().lastActiveSenario = "1";
    record().StoryQuestionErrorCount = 0;
    // The failure goes to the player-made store, so the record's count is still 0 at the end.
    Judge({1, 0, 0}, *playerMadeStore, false);
    const JudgementOutcome outcome = Judge({0, 0, 0}, *playerMadeStore, false);
    EXPECT_TRUE(outcome.firstClear);
    EXPECT_EQ(record().lastActiveSenario, "1");
    EXPECT_EQ(record().StoryQuestionErrorCount, 0);
    EXPECT_EQ(playerMadeStore->FailedJudgements(), 1);
}

TEST_F(JudgementTest, TheRefundOfAPlayerMadeClearCountsItsOwnFailures) {
    OwnDetails("7", "2222");
    record().StoryQuestionErrorCount = 0;
    const int before = record().TotalSta();
    // The run now has one failure and the record none, so the extra point of stamina shows which
    // of the two counts the refund reads.
    ++playerMadeStore->FailedJudgements();
    Judge({0, 0, 0}, *playerMadeStore, false);
    EXPECT_EQ(record().TotalSta() - before, GlobalDB::StaStageClearBonus + 1);
}

TEST_F(JudgementTest, ANonPersistentRunRecordsOnlyItsFailures) {
    EXPECT_FALSE(Judge({1, 0, 0}, *playerMadeStore, false, true).save);
    // The answers are all right, yet nothing reaches the record: no first clear, no pieces, no
    // judgement counted. The one failure before it stays in the run's own store.
    const JudgementOutcome outcome = Judge({0, 0, 0}, *playerMadeStore, false, true);
    EXPECT_FALSE(outcome.firstClear || outcome.save || outcome.raiseClearEvent);
    EXPECT_EQ(outcome.smallPieces, 0);
    EXPECT_EQ(record().JudgeCount, 0);
    EXPECT_EQ(record().JudgeSuccessCount, 0);
    EXPECT_TRUE(record().UgcClearRecords->empty());
    EXPECT_EQ(playerMadeStore->FailedJudgements(), 1);
}

TEST_F(JudgementTest, VenueDebugClearsRaiseNoEvent) {
    // The debug mode is set both here and in the last field of the context. The clear itself still
    // counts as the first.
    TmpData::Instance().VenueDebugMode = true;
    const JudgementOutcome outcome = ApplyJudgement(
        {record(), *builtInStore, true, false, false, "1", &keywords, &growth, true}, ThreeQuestions(), {0, 0, 0});
    EXPECT_TRUE(outcome.firstClear);
    EXPECT_FALSE(outcome.raiseClearEvent);
}

} // namespace

namespace {

class ClearAchievementTest : public PuzzleTest {};

TEST_F(ClearAchievementTest, OnlyTheClearThatCompletesAChapterEarnsItsMark) {
    const ChapterConfig* chapters = &*db.ChaptersData;
    // A player-made clear earns its mark whatever the story id, here one that names no story.
    EXPECT_EQ(ClearAchievement(true, record(), chapters, "any"), "UGC_PLAY");
    ClearStories(2, 7);
    EXPECT_EQ(ClearAchievement(false, record(), chapters, "9"), std::nullopt) << "one story of chapter 2 is left";
    ClearStories(2, 8);
    EXPECT_EQ(ClearAchievement(false, record(), chapters, "9"), "CP2");
    EXPECT_EQ(ClearAchievement(false, record(), chapters, "999"), std::nullopt) << "a story in no chapter";
}

} // namespace
