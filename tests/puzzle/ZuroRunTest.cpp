/*
 * Checks the rules that start a puzzle run and the stores that keep its progress. The first tests
 * cover plain decisions: whether a run counts, day or night, music, load options and whether a
 * player's puzzle can be played. The store tests then check when progress is kept or wiped, and
 * that built-in and player-made runs stay apart. The last ones cover the heading and typing speed
 * of the story page.
 */
#include "PuzzleFixture.h"

#include "puzzle/KeywordItemBehavior.h"
#include "state/SheetConfig/StoryConfig.h"

#include <tuple>

namespace {

using Uid = std::optional<std::string>;

TEST(ZuroRunMode, OnlyATestPlayOrOnesOwnPuzzleIsNonPersistent) {
    // A row holds the kind, the mode, the author, the player and the result. A test play is
    // non-persistent even with no ids. Otherwise the two ids have to be equal and not empty: two
    // empty or absent ids do not make a puzzle one's own. A built-in run is persistent even when
    // they match.
    const std::tuple<ZuroRunKind, SceneLoadMode, Uid, Uid, bool> cases[] = {
        {ZuroRunKind::PlayerMade, SceneLoadMode::UgcTest, std::nullopt, std::nullopt, true},
        {ZuroRunKind::PlayerMade, SceneLoadMode::Ugc, "u1", "u1", true},
        {ZuroRunKind::PlayerMade, SceneLoadMode::MobileUgc, "u1", "u2", false},
        {ZuroRunKind::PlayerMade, SceneLoadMode::Ugc, "", "", false},
        {ZuroRunKind::PlayerMade, SceneLoadMode::Ugc, std::nullopt, std::nullopt, false},
        {ZuroRunKind::BuiltIn, SceneLoadMode::None, "u1", "u1", false},
    };
    for (const auto& [kind, mode, author, player, expected] : cases)
        EXPECT_EQ(IsNonPersistentUgcRun(kind, mode, author, player), expected)
            << static_cast<int>(mode) << " " << author.value_or("-") << " " << player.value_or("-");
}

TEST(ZuroRunMode, DayGoesByChapter) {
    // The whole text has to be a number: "4" is day, but "4a" is not read as 4 and counts as
    // night, like an empty or absent chapter.
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {"1", true}, {"4", true}, {"5", false}, {"8", false}, {std::nullopt, false}, {"4a", false}, {"", false}};
    for (const auto& [chapter, day] : cases)
        EXPECT_EQ(IsDayChapter(chapter), day) << chapter.value_or("none");
}

TEST(ZuroRunMode, MusicComesFromTheStoryOrTheWeightedPick) {
    const std::tuple<std::optional<std::string>, bool, int, std::string> cases[] = {
        {"bgm:海边", true, 1, "海边"},   {std::nullopt, true, 0, "谜昼"},     {"", false, 0, "谜夜"},
        {"other:x", true, 1, "经典谜1"}, {std::nullopt, false, 1, "经典谜2"},
    };
    // An argument without the "bgm:" prefix, an empty one and none at all fall back to the pick.
    // The day flag chooses the pair of tracks and the pick the one within it.
    for (const auto& [extArg, day, pick, bgm] : cases)
        EXPECT_EQ(ChooseZuroBgm(extArg, day, pick), bgm) << extArg.value_or("none");
}

TEST(ZuroRunMode, LoadOptionsReadFlagsAndTheClearArgument) {
    // The clear argument has three states: "true" in any mix of case is true, another word such as
    // "yes" is false, and leaving it out gives nullopt.
    const ZuroLoadOptions all = ReadLoadOptions(":7;reset_keyword,show_depend,no_ui,skip_read;clear:TrUe");
    EXPECT_TRUE(all.resetKeyword && all.showDepend && all.noUi && all.skipRead);
    EXPECT_EQ(all.clear, true);
    EXPECT_EQ(ReadLoadOptions(":7;clear:yes").clear, false);
    EXPECT_EQ(ReadLoadOptions(":7").clear, std::nullopt);
}

TEST(ZuroRunMode, APlayerMadePuzzleNeedsThreeQuestionsWithRightAnswers) {
    using Answers = std::optional<std::vector<std::string>>;
    // Makes one question from each entry; nullopt stands for a question without an answer list,
    // which is not the same as an empty list.
    auto puzzle = [](std::vector<Answers> answers) {
        StorysConfigDB flow;
        for (auto& each : answers)
            flow.questions.push_back(StoryQuestion("问", each));
        return flow;
    };
    const Answers good = std::vector<std::string>{"对", "错"};
    EXPECT_EQ(CheckPlayablePuzzle(puzzle({good, good, good})), std::nullopt);
    // In turn: none, two and four questions instead of three, then three questions of which one
    // has an empty right answer, an empty list or no list.
    for (const auto& broken : {puzzle({}), puzzle({good, good}), puzzle({good, good, good, good}),
                               puzzle({good, std::vector<std::string>{"", "错"}, good}),
                               puzzle({good, good, std::vector<std::string>{}}), puzzle({good, std::nullopt, good})})
        EXPECT_NE(CheckPlayablePuzzle(broken), std::nullopt) << broken.questions.size() << " questions";
}

class ZuroStoresTest : public PuzzleTest {};

TEST_F(ZuroStoresTest, ReturningToTheStoryInProgressKeepsItsProgressAndAnotherStoryWipesIt) {
    BuiltInProgress& progress = *builtInStore;
    record().lastActiveSenario = "1";
    progress.MarkAsked(QuestionKey(0, 3));
    progress.Open("oven");
    record().StoryQuestionErrorCount = 2;

    // False means that this story was already in progress, so its flags, locks and failure count
    // stay. Starting story 2 below returns true and clears all of them, along with the name of the
    // story in progress.
    EXPECT_FALSE(BeginBuiltInRun(record(), "1"));
    // Keys of the first keyword equal the question's index, so 3 is the same as QuestionKey(0, 3).
    EXPECT_TRUE(progress.IsAsked(3));
    EXPECT_TRUE(progress.IsOpen("oven"));

    EXPECT_TRUE(BeginBuiltInRun(record(), "2"));
    EXPECT_FALSE(progress.IsAsked(3));
    EXPECT_FALSE(progress.IsOpen("oven"));
    EXPECT_EQ(record().StoryQuestionErrorCount, 0);
    EXPECT_EQ(record().lastActiveSenario, "");
}

TEST_F(ZuroStoresTest, TheStoreFollowsARestoredRecord) {
    auto restored = std::make_shared<GlobalData>();
    restored->KeywordCheckFlag.insert_or_assign(QuestionKey(1, 0), true);
    // The store was made in SetUp, on the earlier record. It has to look up the current record
    // when asked; holding on to the old one would miss the flag set here.
    GlobalData::SetInstance(restored);
    EXPECT_TRUE(builtInStore->IsAsked(QuestionKey(1, 0)));
}

TEST_F(ZuroStoresTest, AnUnknownStoryIsFoundMissingBeforeAnythingChanges) {
    // The new table holds story 1 alone, and LoadTables has to run again for it to count.
    assets["Config/KeywordConfig"] = R"({"1": {"id": "1", "mainKeywords": []}})";
    db.LoadTables();
    EXPECT_TRUE(FindBuiltInPuzzle(db, "1"));
    EXPECT_FALSE(FindBuiltInPuzzle(db, "2")) << "story 2 has no keyword row";
    EXPECT_FALSE(FindBuiltInPuzzle(db, "999"));
    EXPECT_FALSE(FindBuiltInPuzzle(db, std::nullopt));
}

TEST_F(ZuroStoresTest, APlayerMadeRunStartsEmptyAndKeepsItsFailuresToItself) {
    record().StoryQuestionErrorCount = 1;
    {
        PlayerMadeProgress first(TmpData::Instance());
        first.MarkAsked(QuestionKey(0, 0));
        first.Open("oven");
        ++first.FailedJudgements();
    }
    // Both stores work on the same TmpData, so what the first one marked, opened and counted would
    // show up here if it were not cleared in between.
    PlayerMadeProgress second(TmpData::Instance());
    EXPECT_FALSE(second.IsAsked(0));
    EXPECT_FALSE(second.IsOpen("oven"));
    EXPECT_EQ(second.FailedJudgements(), 0);
    EXPECT_EQ(record().StoryQuestionErrorCount, 1) << "the built-in story left unfinished keeps its own count";
}

TEST_F(ZuroStoresTest, ShowDependOpensEveryLockedKeyword) {
    BuiltInProgress& progress = *builtInStore;
    OpenEveryLock(keywords, progress);
    EXPECT_TRUE(progress.IsOpen("oven"));
    EXPECT_FALSE(progress.IsOpen("")) << "an open keyword has no lock to open";
}

} // namespace

namespace {

TEST(ZuroStoryPage, TheHeadingCountsChaptersOnEachSideFromOne) {
    // Night chapters start again at 1, so "6" becomes 6 - 4 = 2, and the place counts from zero,
    // so 2 becomes 3: "2-3". A chapter that is no number gives 0, and with neither chapter nor
    // place the bare title is left.
    const std::tuple<std::optional<std::string>, int, std::string> cases[] = {
        {"1", 0, "1-1. 橱窗"}, {"6", 2, "2-3. 橱窗"},      {"8", 5, "4-6. 橱窗"},
        {"x", 0, "0-1. 橱窗"}, {std::nullopt, -1, "橱窗"},
    };
    for (const auto& [chapter, place, heading] : cases)
        EXPECT_EQ(StoryTitleText(chapter, place, "橱窗"), heading) << chapter.value_or("none");
}

TEST(ZuroStoryPage, AnUnlockedKeywordTypesInWithinAboutHalfASecond) {
    // The delay per character has an upper limit, 0.03 s for CJK and 0.015 s for other scripts,
    // and shrinks for long words: 40 letters at 0.015 s would take 0.6 s, so they share 0.35 s.
    // The six spaces at the end are not counted, since the divisor stays 40.
    const std::tuple<std::string, bool, float> cases[] = {
        {"约", true, 0.03f},
        {std::string(40, 'k'), true, 0.55f / 40},
        {"a b", false, 0.015f},
        {std::string(40, 'k') + "      ", false, 0.35f / 40},
    };
    for (const auto& [word, cjk, delay] : cases)
        EXPECT_FLOAT_EQ(RevealCharDelay(word, cjk).count(), delay) << word;
}

} // namespace
