/*
 * Checks how owned inventory details turn into effects, and how good questions turn into pieces.
 * Effects come from a table and are held in a cache by the growth service, so a test that edits
 * the table has to follow with RebuildCache or OwnDetails before it reads a result. The remaining
 * tests cover the text shown after a clear and the count of good questions already asked.
 */
#include "StateFixture.h"

#include "state/UIStrings.h"

using Growth = StateTest;

TEST_F(Growth, OwnedDetailsShortenTheStaminaIntervalDownToItsFloor) {
    EXPECT_EQ(record().liveStamMgr->config->timeInterval, 2820);
    OwnDetails("7", "2201");
    // Only '2' counts as owned. The '1' in the last cell is merely offered and adds no stack.
    EXPECT_EQ(InventoryGrowthService::CountUnlockedStacks(record().SwitchVariables.at("7"), 4), 2);
    // Two stacks take 120 seconds off the 2820 of a new record. The live stamina configuration has
    // to follow, as the next check shows.
    EXPECT_EQ(growth.GetCurrentStamRecoveryIntervalSeconds(), 2700);
    EXPECT_EQ(record().liveStamMgr->config->timeInterval, 2700);
    assets.clear();
    db.InventoryLevelEffectData->Set("fast", {"fast",
                                              {},
                                              {},
                                              InventoryGrowthEffectCategory::Stat,
                                              InventoryGrowthEffectTarget::StaRecoverySecondsReduction,
                                              600});
    // The table was changed behind the cache, so it is built again. Two stacks of 600 would bring
    // 2820 down to 1620, which the floor lifts to 1800.
    growth.RebuildCache();
    EXPECT_EQ(growth.GetCurrentStamRecoveryIntervalSeconds(), 1800);
}

TEST_F(Growth, AnEffectOfTheWrongKindFailsTheRebuild) {
    db.InventoryLevelEffectData->Set(
        "fast", {"fast", {}, {}, InventoryGrowthEffectCategory::Stat, InventoryGrowthEffectTarget::WrongAnswerNum, 1});
    // Written straight into the map. OwnDetails also refreshes the effects, so it would throw
    // before the expectation below is reached.
    record().SwitchVariables.at("7") = SwitchVariable(4, '2');
    EXPECT_THROW(growth.RebuildCache(), std::out_of_range);
}

TEST_F(Growth, GoodQuestionsCountEightToAPieceAndEightPerStory) {
    GoodQuestionRewardManager& counter = *record().goodQuestionRewardManager;
    counter.SetCurrentCount(7);
    record().storyInfos.at("1").good = 3;
    const int pieces = record().piece.Value();
    // The eighth good question empties the counter and pays one piece, while the story's own tally
    // goes from 3 to 4.
    EXPECT_EQ(growth.HandleGoodQuestionReward(true, "1", 0, counter),
              (InventoryGrowthGoodQuestionRewardResult{true, 7, 8, 8, true}));
    EXPECT_EQ(counter.CurrentCount(), 0);
    EXPECT_EQ(record().piece.Value(), pieces + 1);
    EXPECT_EQ(record().storyInfos.at("1").good, 4);

    // A story that has given 8 good questions pays no more, and neither does one already cleared.
    // Both refusals leave the counter at 0, so the UGC question after them brings it to 1.
    record().storyInfos.at("1").good = 8;
    EXPECT_FALSE(growth.HandleGoodQuestionReward(true, "1", 0, counter).Handled);
    record().storyInfos.at("2").clear = true;
    EXPECT_FALSE(growth.HandleGoodQuestionReward(true, "2", 0, counter).Handled);
    EXPECT_TRUE(growth.HandleGoodQuestionReward(false, "ugc", 0, counter).Handled);
    EXPECT_EQ(counter.CurrentCount(), 1);
}

TEST(StageClearText, ListsWhatTheClearGave) {
    const std::string right = UIStrings::完全正确;
    // Zero amounts drop out of the text, and with nothing to list the whole bracket goes. The
    // spacing is part of what is checked: two spaces before pieces, one before small pieces.
    for (auto [sta, piece, small, perfect, inner] :
         {std::tuple{3, 0, 4, true, "<sprite=0>+3 <sprite=29>+4 <gradient=qk_purple>完美！</gradient>"},
          {0, 2, 0, false, "<sprite=1>+2"},
          {3, 2, 0, false, "<sprite=0>+3  <sprite=1>+2"}})
        EXPECT_EQ(InventoryGrowthService::BuildStageClearSuccessDesc(sta, piece, small, perfect),
                  right + "<size=24><br>（" + inner + "）</size>");
    EXPECT_EQ(InventoryGrowthService::BuildStageClearSuccessDesc(0, 0, 0, false), "完全正确");
}

TEST_F(Growth, AskedGoodQuestionsCountUpToEightWithTheFeature) {
    StoryKeywordsDB keywords;
    OrderedMap<int, bool> asked;
    for (int main = 0; main < 2; ++main) {
        keywords.mainKeywords.emplace_back();
        for (int sub = 0; sub < 5; ++sub) {
            keywords.mainKeywords.back().subKeys.emplace_back().good = true;
            // Asked questions are keyed by main index times 100 plus sub index, so the third one
            // of the second group is 102.
            asked.insert_or_assign(main * 100 + sub, true);
        }
    }
    EXPECT_EQ(growth.CountAskedGoodQuestions(&keywords, &asked), 0);
    db.InventoryLevelEffectData->Set(
        "fast", {"fast", {}, {}, InventoryGrowthEffectCategory::Feature, InventoryGrowthEffectTarget::GoodBonus, 0});
    OwnDetails("7", "2000");
    // All ten questions are good and asked, but the count stops at 8. Without an owned detail that
    // carries the feature it was 0.
    EXPECT_EQ(growth.CountAskedGoodQuestions(&keywords, &asked), 8);
}
