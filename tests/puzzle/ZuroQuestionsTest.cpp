/*
 * Checks what asking a question does: the word, voice and typing speed of the answer, and what
 * RecordAskedQuestion writes down. The Ask helper runs it on the built-in or the player-made
 * store. The tests then look at the asked flag, the opened lock, the counters and the reward.
 */
#include "PuzzleFixture.h"

#include "puzzle/ZuroQuestions.h"

namespace {

TEST(ZuroAnswer, WordAndVoiceFollowTheAnswerAndTheTimeOfDay) {
    const std::tuple<AnswerResult, bool, std::string, std::optional<std::string>> cases[] = {
        {AnswerResult::Yes, true, "是", "Sys/day_yes"},
        {AnswerResult::No, false, "否", "Sys/night_no"},
        {AnswerResult::Unrelated, true, "无关", "Sys/day_unrelated"},
        {AnswerResult::Why, false, "", std::nullopt},
    };
    // Why is the odd one out, with an empty word and no voice.
    for (const auto& [answer, day, word, voice] : cases) {
        EXPECT_EQ(AnswerWord(answer), word);
        EXPECT_EQ(AnswerVoice(answer, day), voice);
    }
}

TEST(ZuroAnswer, AStatementTypesInWithinHalfASecond) {
    // The delay is 0.03 s until that would take longer than half a second in all: 16 characters
    // need 0.48 s, 17 would need 0.51 s and so get 0.5 / 17 each.
    for (auto [length, delay] : {std::pair{10, 0.03f}, {16, 0.03f}, {17, 0.5f / 17}, {25, 0.02f}})
        EXPECT_FLOAT_EQ(StatementCharDelay(length).count(), delay) << length << " characters";
}

class AskTest : public PuzzleTest {
protected:
    AskedQuestion Ask(int main, int sub, bool builtIn = true, bool nonPersistent = false) {
        // The two stores have different types, so one branch is cast to the shared base to give
        // the conditional a common type.
        ZuroProgress& progress = builtIn ? static_cast<ZuroProgress&>(*builtInStore) : *playerMadeStore;
        return RecordAskedQuestion({record(), progress, builtIn, nonPersistent, "1", &growth}, keywords, main, sub);
    }
};

TEST_F(AskTest, AnAnswerThatOpensALockRecordsItWithTheAskedFlag) {
    const AskedQuestion asked = Ask(0, 3);
    EXPECT_TRUE(builtInStore->IsAsked(QuestionKey(0, 3)));
    EXPECT_TRUE(builtInStore->IsOpen("oven"));
    // The answer hands back the keyword whose depend names the lock just opened, here the second
    // one.
    ASSERT_NE(asked.unlocked, nullptr);
    EXPECT_EQ(asked.unlocked->mainKey, "烤箱");
    EXPECT_EQ(record().KeywordAskCount, 1);
    EXPECT_EQ(record().lastActiveSenario, "1");
}

TEST_F(AskTest, AnUnlockNoKeywordDependsOnOpensNothing) {
    // No keyword depends on this lock, so it is not even recorded as open.
    keywords.mainKeywords[0].subKeys[1].unlock = "nowhere";
    EXPECT_EQ(Ask(0, 1).unlocked, nullptr);
    EXPECT_FALSE(builtInStore->IsOpen("nowhere"));
}

TEST_F(AskTest, APlayerMadeRunLeavesTheStoryInProgressAndANonPersistentOneCountsNothing) {
    record().lastActiveSenario = "5";
    Ask(0, 3, false, true);
    EXPECT_TRUE(playerMadeStore->IsOpen("oven"));
    EXPECT_TRUE(playerMadeStore->IsAsked(QuestionKey(0, 3)));
    EXPECT_FALSE(builtInStore->IsAsked(QuestionKey(0, 3)));
    EXPECT_EQ(record().KeywordAskCount, 0);
    EXPECT_EQ(record().lastActiveSenario, "5");
}

TEST_F(AskTest, AGoodQuestionRewardsOnlyAnUnclearedBuiltInStoryUpToEight) {
    EXPECT_TRUE(Ask(0, 0).reward.Handled);
    EXPECT_EQ(record().storyInfos.at("1").good, 1);
    EXPECT_FALSE(Ask(0, 1).reward.Handled) << "not a good question";
    EXPECT_FALSE(Ask(0, 2, false).reward.Handled) << "a player-made puzzle";

    record().storyInfos.at("1").good = 8;
    EXPECT_FALSE(Ask(0, 2).reward.Handled);
    // Back below the limit of eight, so that it is the cleared story that refuses the reward.
    record().storyInfos.at("1").good = 0;
    record().storyInfos.at("1").clear = true;
    EXPECT_FALSE(Ask(0, 2).reward.Handled);
}

} // namespace
