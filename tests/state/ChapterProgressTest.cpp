/*
 * Drives story clears through the progress record and checks what follows from them: switch cells,
 * red dots, stamina refunds and the callbacks in ProgressEffects. The fixture points two of those
 * callbacks at its own containers, so a test can see which chapters were announced and which
 * script flags were set. ClearStories only prepares the clears; the unlocks appear after
 * UpdateChapterProgress has run. The later tests cover resets, unique records, the replay command
 * and ad rewards on the same record.
 */
#include "StateFixture.h"

#include "state/ProgressEffects.h"
#include "state/StateUtils.h"

#include <vector>

class ChapterProgress : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        ProgressEffects::Current().chapterUnlocked = [this](const std::string& id) { unlocked.push_back(id); };
        ProgressEffects::Current().setScriptFlag = [this](const std::string& name, bool value) { flags[name] = value; };
    }
    void TearDown() override {
        // The installed callbacks hold this fixture's address, so they are dropped before the
        // fixture goes away.
        ProgressEffects::Current() = {};
        StateTest::TearDown();
    }
    std::string cells(const char* key) { return record().SwitchVariables.at(key).ToString(); }

    std::vector<std::string> unlocked;
    std::map<std::string, bool> flags;
};

TEST_F(ChapterProgress, TheFirstRunOpensThePymonEntry) {
    // A new record starts with this dot lit and with cell 1 of pymon at '0'. Lowering the dot
    // first means that both checks below can only pass through the update.
    record().SetActiveRedDot(GlobalData::RedDot_Pymon, false);
    EXPECT_EQ(record().UpdateChapterProgress(), 0);
    EXPECT_EQ(record().GetSwitchState("pymon", 1), '1');
    EXPECT_TRUE(record().GetActiveRedDot(GlobalData::RedDot_Pymon));
}

TEST_F(ChapterProgress, FiveClearsOfChapterOneOpenTheNightSideOnce) {
    ClearStories(1, 5);
    record().UpdateChapterProgress();
    EXPECT_EQ(record().GetSwitchState("night_story", 0), '1');
    EXPECT_TRUE(record().GetActiveRedDot(GlobalData::RedDot_DayNightChange));
    // Reading with at makes the test fail by exception if the flag was never set.
    EXPECT_TRUE(flags.at("g_allow_day_night_change"));
    // The dot is lowered by hand while the five clears remain. A second update must not light it
    // again, or the player would see the news after every update.
    record().SetActiveRedDot(GlobalData::RedDot_DayNightChange, false);
    record().UpdateChapterProgress();
    EXPECT_FALSE(record().GetActiveRedDot(GlobalData::RedDot_DayNightChange));
}

TEST_F(ChapterProgress, ChaptersOpenInAlternation) {
    // Clears on one side open the next chapter of the other side.
    for (auto [cleared, opens] : {std::pair{5, "2"}, {6, "3"}, {7, "4"}, {2, "6"}, {3, "7"}, {4, "8"}}) {
        // Emptied at each step, so the comparison below counts this step's unlock alone. Chapters
        // 1 and 5 are open from the start; five clears in chapter 5 open chapter 2, and five in
        // chapter 2 open chapter 6.
        unlocked.clear();
        ClearStories(cleared, 5);
        record().UpdateChapterProgress();
        EXPECT_TRUE(record().chapterInfos.at(opens).Unlocked) << opens;
        EXPECT_EQ(unlocked, std::vector<std::string>{opens}) << opens;
    }
    // Once all eight chapters are open, a further update announces nothing: the callback reports
    // the change, not the state.
    unlocked.clear();
    record().UpdateChapterProgress();
    EXPECT_TRUE(unlocked.empty());
}

TEST_F(ChapterProgress, StorySwitchCellsFollowTheClears) {
    ClearStories(3, 6);
    record().UpdateChapterProgress();
    // Cells are counted from 0 at the left. day_story starts with cell 0 set and gains cell 5;
    // pymon starts with cells 0 and 8 set and gains 1, 4 and 5.
    EXPECT_EQ(cells("memory"), "0101000000");
    EXPECT_EQ(cells("day_story"), "1000010000");
    EXPECT_EQ(cells("pymon"), "110011001000");

    for (int chapter = 1; chapter <= 8; ++chapter)
        ClearStories(chapter, 6);
    record().UpdateChapterProgress();
    // Clears alone don't open the last cell. Even with 6 clears in each of 8 chapters it waits
    // until cell 8 is '2', the viewed state; the update then returns the 48 clears and opens it.
    EXPECT_EQ(record().GetSwitchState("day_story", 9), '0');
    record().SetSwitchState("day_story", 8, '2');
    EXPECT_EQ(record().UpdateChapterProgress(), 48);
    EXPECT_EQ(record().GetSwitchState("day_story", 9), '1');
}

TEST_F(ChapterProgress, AFirstClearRefundsStaminaAndWritesTheBackup) {
    // A '2' marks an owned detail, so two of the four details of this item count.
    OwnDetails("7", "2200");
    record().StoryQuestionErrorCount = 2;
    const int before = record().TotalSta();
    EXPECT_TRUE(record().SetStoryClear("1"));
    // 3 back, plus one for each failed judgement up to the compensation stat (2 stacks of 1).
    EXPECT_EQ(record().TotalSta(), before + 5);
    EXPECT_EQ(gateway.provider->backups, 1);
    EXPECT_FALSE(record().SetStoryClear("1"));
    EXPECT_EQ(record().TotalSta(), before + 5);
    EXPECT_FALSE(record().SetUgcClear(""));
    EXPECT_TRUE(record().SetUgcClear("u1"));
    EXPECT_FALSE(record().SetUgcClear("u1"));
    // One story and one UGC clear are counted; the repeats and the empty id add nothing.
    EXPECT_EQ(record().PlayerInfo.StageClearTotalCount(), 2);
}

TEST_F(ChapterProgress, VenueModeRefundsEveryTimeAndRecordsNothing) {
    TmpData::Instance().VenueDebugMode = true;
    const int before = record().TotalSta();
    EXPECT_TRUE(record().SetStoryClear("1"));
    EXPECT_TRUE(record().SetStoryClear("1"));
    // Two refunds of 3, with no failed judgement to add to them. Outside this mode the second call
    // would answer false and give nothing.
    EXPECT_EQ(record().TotalSta(), before + 6);
    EXPECT_FALSE(record().storyInfos.at("1").clear);
}

TEST_F(ChapterProgress, ResetsAndStatistics) {
    ClearStories(1, 8);
    ClearStories(5, 4);
    record().JudgeCount = 4;
    record().JudgeSuccessCount = 3;
    const StoryPlayStates states = record().GetStoryPlayStatesAndRefresh();
    EXPECT_EQ(states.dayStoryClearCount, 8);
    EXPECT_EQ(states.nightStoryClearCount, 4);
    EXPECT_FLOAT_EQ(states.judgeRate, 0.75f);
    // 8 day clears and 4 night clears out of the 64 stories.
    EXPECT_FLOAT_EQ(states.clearRate, 12.0f / 64);
    EXPECT_EQ(record().GetChapterClearCount("5"), (std::pair{4, 8}));

    // '2' is a viewed entry. The reset takes it back to '1', so it stays open but counts as
    // unviewed.
    record().SetSwitchState("memory", 2, '2');
    record().ResetViewedStory(false);
    EXPECT_EQ(record().GetSwitchState("memory", 2), '1');
    // Day and night are reset separately: chapter 5 keeps its 4 clears. The day_story cells all
    // close, even cell 0, which a new game has open.
    record().ResetDayStory();
    EXPECT_EQ(record().GetStoryClearNumber("1"), 0);
    EXPECT_EQ(record().GetStoryClearNumber("5"), 4);
    EXPECT_EQ(cells("day_story"), "0000000000");
}

TEST_F(ChapterProgress, UniqueRecords) {
    EXPECT_TRUE(record().AddAchievement("CP1"));
    EXPECT_FALSE(record().AddAchievement("CP1"));
    EXPECT_FALSE(record().AddAchievement(""));
    EXPECT_TRUE(record().HasAchievement("CP1"));
    EXPECT_TRUE(record().AddUgcLikeRecord("s"));
    EXPECT_FALSE(record().AddUgcLikeRecord("s"));
    // Without the list, adding answers false and doesn't create one, while reading still yields an
    // empty list.
    record().UnlockedAchievementIds.reset();
    EXPECT_FALSE(record().AddAchievement("CP2"));
    EXPECT_TRUE(record().GetUnlockedAchievements().empty());
}

TEST_F(ChapterProgress, ReplaysOpenOnlyOnceTheGameIsCleared) {
    bool cleared = false;
    // Holds the local by reference, so flipping it below takes effect without installing the
    // callback again.
    ProgressEffects::Current().getScriptFlag = [&cleared](const std::string& name) {
        return name == "g_game_cleared" && cleared;
    };
    const std::vector<std::string> all{" ALL "};
    // The answers are 2 while the game isn't cleared, 1 for missing or unusable arguments and 0
    // once applied. The clear is checked first, so even a valid command gets 2 here. Spaces and
    // letter case in the arguments don't matter.
    EXPECT_EQ(Utils::TryApplyReplayCommand(&all), 2);
    cleared = true;
    EXPECT_EQ(Utils::TryApplyReplayCommand(nullptr), 1);
    const std::vector<std::string> bad{"a", "b", "c"};
    EXPECT_EQ(Utils::TryApplyReplayCommand(&bad), 1);
    // Set before the arguments are checked.
    EXPECT_TRUE(flags.at("g_allow_day_night_change"));
    EXPECT_EQ(Utils::TryApplyReplayCommand(&all), 0);
    EXPECT_EQ(cells("day_story"), "1111111101");
    EXPECT_EQ(cells("night_story"), "1111111100");
    // A lone "all" leaves some cells shut, here cell 9. Naming memory together with "All" further
    // down opens that one too.
    EXPECT_EQ(cells("memory"), "1111111110");
    // The second argument is a cell index or "all". day_story has cells 0 to 9, so 10 is refused;
    // pymon refuses "all" but takes 11, its last cell.
    for (auto [args, answer] : {std::pair{std::vector<std::string>{"day_story", "10"}, 1},
                                {{"pymon", "all"}, 1},
                                {{"nothing", "1"}, 1},
                                {{" pymon ", " 11 "}, 0},
                                {{"memory", "All"}, 0}})
        EXPECT_EQ(Utils::TryApplyReplayCommand(&args), answer) << args[0];
    EXPECT_EQ(record().GetSwitchState("pymon", 11), '1');
    EXPECT_EQ(cells("memory"), "1111111111");
}

TEST_F(ChapterProgress, AdRewardsGrantWholePiecesOfSmallPieces) {
    // The amounts are stamina, pieces and small pieces. One that is zero or negative is left out
    // of the text.
    EXPECT_EQ(Utils::BuildAdRewardDesc(16, 0, 5), "<sprite=0>x16 <sprite=29>x5");
    EXPECT_EQ(Utils::BuildAdRewardDesc(0, 2, 0), "<sprite=1>x2");
    EXPECT_EQ(Utils::BuildAdRewardDesc(0, -1, 0), "");
    record().goodQuestionRewardManager->SetCurrentCount(5);
    const int stamina = record().TotalSta(), pieces = record().piece.Value();
    // 5 small pieces in hand plus 13 make 18: two whole pieces of 8, with 2 left on the counter.
    Utils::GrantAdRewards(16, 0, 13, true);
    EXPECT_EQ(record().TotalSta(), stamina + 16);
    EXPECT_EQ(record().piece.Value(), pieces + 2);
    EXPECT_EQ(record().goodQuestionRewardManager->CurrentCount(), 2);
}
