/*
 * Checks the rules behind the puzzle editor's dialogs: alignment tags in the story, keyword lists
 * with their coloured locks and keys, question and title input, and saving. Bakery builds a small
 * keyword tree through Main and Sub, and the keyword tests address its entries by position, so
 * reordering it breaks their expectations. A lock is a main keyword's depend and a key is a
 * sub-keyword's unlock; equal colour names connect the two. Each test builds its own data, so none
 * depends on another having run.
 */
#include "workshop/UGC/Editor/ZuroUgcEditorRules.h"

#include "state/Ugc/PersistentUgcInfo.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace ZuroUgcEditor;

namespace {

SubKeywordData Sub(std::string text, std::optional<std::string> key = std::nullopt) {
    // Starts from the editor's defaults, but the key is assigned even when absent, so nullopt
    // replaces whatever default there was.
    SubKeywordData sub = NewSubKeyword();
    sub.subKey = std::move(text);
    sub.unlock = std::move(key);
    return sub;
}

MainKeywordData Main(std::string text, std::optional<std::string> lock, std::vector<SubKeywordData> subs) {
    MainKeywordData main;
    main.mainKey = std::move(text);
    main.depend = std::move(lock);
    main.subKeys = std::move(subs);
    return main;
}

/// The burnt loaf's signal opens the pact; the old lady's pot holds the blue key that nothing is locked with.
StoryKeywordsDB Bakery() {
    StoryKeywordsDB keywords;
    // By position: 0 is unlocked and holds the red key, 1 holds the blue key, 2 is locked red, and
    // 3 is locked green with no key anywhere.
    keywords.mainKeywords = {Main("焦面包", std::nullopt, {Sub("故意"), Sub("信号", "red")}),
                             Main("老太太", std::nullopt, {Sub("病人"), Sub("锅", "blue")}),
                             Main("约定", "red", {Sub("平安")}), Main("钥匙", "green", {Sub("门")})};
    return keywords;
}

} // namespace

TEST(EditorStory, AlignmentTagIsStrippedWhereverItRepeatsAndStoredOnceWhenCentred) {
    EXPECT_EQ(StripCenterAlignmentRichLabel("<align=center><align=center>面包"), "面包");
    // Only tags at the front go; one behind other text counts as part of the story.
    EXPECT_EQ(StripCenterAlignmentRichLabel("面包<align=center>"), "面包<align=center>");
    EXPECT_EQ(StoredStory("<align=center><align=center>面包", true), "<align=center>面包");
    EXPECT_EQ(StoredStory("<align=center>面包", false), "面包");
    // An empty centred story is stored as the bare tag, so the choice of centring survives without
    // any text.
    EXPECT_EQ(StoredStory("", true), "<align=center>");
    // A carriage return is dropped, not turned into a line break: 二 and 三 end up on one line.
    EXPECT_EQ(WithoutCarriageReturns("一\r\n二\r三\n"), "一\n二三\n");
}

TEST(EditorKeywords, AListTakesAnEighthEntryAndRefusesANinth) {
    StoryKeywordsDB keywords;
    // Seven entries leave room for exactly one more, so the next two calls fall on either side of
    // the limit.
    for (int i = 0; i < 7; ++i)
        keywords.mainKeywords.push_back(NewMainKeyword());
    EXPECT_TRUE(TryAddMainKeyword(keywords));
    EXPECT_FALSE(TryAddMainKeyword(keywords));
    EXPECT_EQ(keywords.mainKeywords.size(), 8u);

    const MainKeywordData& added = keywords.mainKeywords.back();
    EXPECT_EQ(added.mainKey, "选项文本");
    EXPECT_FALSE(added.depend);
    // An assertion, because the lines after it index into subKeys and must not run on an empty
    // list.
    ASSERT_EQ(added.subKeys.size(), 4u);
    EXPECT_EQ(added.subKeys[0].answerResult, AnswerResult::No);
    EXPECT_EQ(added.subKeys[0].answerStatement, "描述文本");

    MainKeywordData main = NewMainKeyword();
    // A new main keyword already has four sub-keywords, so four more reach the same limit of
    // eight.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(TryAddSubKeyword(main));
    EXPECT_FALSE(TryAddSubKeyword(main));
}

TEST(EditorKeywords, ADropSwapsTwoEntriesWithTheirSubKeywords) {
    StoryKeywordsDB keywords = Bakery();
    EXPECT_TRUE(SwapEntries(keywords.mainKeywords, 0, 2));
    EXPECT_EQ(keywords.mainKeywords[0].mainKey, "约定");
    EXPECT_EQ(keywords.mainKeywords[2].mainKey, "焦面包");
    EXPECT_EQ(keywords.mainKeywords[2].subKeys[1].subKey, "信号");
    // Dropping an entry on itself counts as a valid swap that changes nothing; only positions
    // outside the list are refused.
    EXPECT_TRUE(SwapEntries(keywords.mainKeywords, 1, 1));
    EXPECT_EQ(keywords.mainKeywords[1].mainKey, "老太太");
    // With four entries the last position is 3, so 4 is the first one past the end.
    EXPECT_FALSE(SwapEntries(keywords.mainKeywords, 1, 4));
    EXPECT_FALSE(SwapEntries(keywords.mainKeywords, -1, 0));
}

TEST(EditorKeywords, TipsNameWhatALockOrKeyConnectsAsTheTreeStandsNow) {
    StoryKeywordsDB keywords = Bakery();
    // Entry 2 is locked red and 信号 holds the red key, so the tip joins both names; the green lock
    // below has no key and shows its own name alone.
    EXPECT_EQ(LockTipText(keywords, 2), "约定=>信号");
    EXPECT_EQ(LockTipText(keywords, 3), "钥匙");
    EXPECT_EQ(KeyTipText(keywords, 0, 1), "约定");
    EXPECT_EQ(KeyTipText(keywords, 1, 1), "") << "a key that opens no lock";
    EXPECT_EQ(KeyTipText(keywords, 0, 0), "");
    // After a reorder the tips follow the entries, not the tiles they stood on.
    SwapEntries(keywords.mainKeywords, 2, 3);
    EXPECT_EQ(LockTipText(keywords, 2), "钥匙");
    EXPECT_EQ(LockTipText(keywords, 3), "约定=>信号");
    // A position past the end gives an empty tip instead of failing.
    EXPECT_EQ(LockTipText(keywords, 9), "");
}

TEST(EditorKeywordDialog, ListsNameTheKeywordsEachColourConnects) {
    StoryKeywordsDB keywords = Bakery();
    const std::vector<std::string> locks = LockOptionLabels(keywords);
    // Option 0 stands for no colour and the seven colours follow it.
    ASSERT_EQ(locks.size(), 8u);
    EXPECT_EQ(locks[0], "空");
    EXPECT_EQ(locks[ColorOption("red")], "约定") << "the key lies under another main keyword";
    EXPECT_EQ(locks[ColorOption("green")], "钥匙");
    // Blue has a key but no lock, so it counts as free in both lists.
    EXPECT_EQ(locks[ColorOption("blue")], "空");
    const std::vector<std::string> keys = KeyOptionLabels(keywords);
    EXPECT_EQ(keys[0], "无解锁");
    EXPECT_EQ(keys[ColorOption("red")], "约定");
    EXPECT_EQ(keys[ColorOption("blue")], "空");

    // Red now has two keys, 信号 under entry 0 and this one under the locked entry itself; the label
    // names the one under the same main keyword.
    keywords.mainKeywords[2].subKeys.push_back(Sub("自锁", "red"));
    EXPECT_EQ(LockOptionLabels(keywords)[ColorOption("red")], "约定=>自锁");
}

TEST(EditorKeywordDialog, OptionsReadFromNamesAndNumbers) {
    // An absent, empty or unknown colour name falls back to option 0, so unexpected stored data
    // still selects something valid.
    for (auto [name, option] :
         {std::pair<std::optional<std::string>, int>{"red", 1}, {"purple", 7}, {"", 0}, {std::nullopt, 0}, {"pink", 0}})
        EXPECT_EQ(ColorOption(name), option) << name.value_or("(none)");
    EXPECT_EQ(OptionColor(6), "blue");
    EXPECT_FALSE(OptionColor(0));
    EXPECT_FALSE(OptionColor(8));
    // With six avatars the options run from 0 to 5: "7" is held to 5, while text that is no
    // number, or a negative one, gives 0.
    for (auto [id, option] : {std::pair<std::optional<std::string>, int>{"3", 3},
                              {"7", 5},
                              {"x", 0},
                              {"-2", 0},
                              {"", 0},
                              {std::nullopt, 0}})
        EXPECT_EQ(AvatarOption(id, 6), option) << id.value_or("(none)");
}

TEST(EditorKeywordDialog, AColourIsHeldByOneKeywordAtATime) {
    StoryKeywordsDB keywords = Bakery();
    // A reference into the tree, valid only while the lists around it do not grow; the edits below
    // change entries in place.
    SubKeywordData& pot = keywords.mainKeywords[1].subKeys[1];
    SubKeywordEdit edit;
    edit.name = "锅";
    edit.statement = "锅是空的";
    edit.keyOption = ColorOption("red");
    // Past the six avatars there are, so the edit stores an empty avatarId rather than "9".
    edit.avatarOption = 9;
    edit.avatarCount = 6;
    edit.answer = AnswerResult::Yes;
    edit.good = true;
    ApplySubKeywordEdit(keywords, pot, edit);
    EXPECT_EQ(pot.unlock, "red");
    // The keyword that loses a colour is left with an empty string, whereas one edited to have no
    // key gets nullopt. Code reading unlock has to treat both as no key.
    EXPECT_EQ(keywords.mainKeywords[0].subKeys[1].unlock, "") << "the signal gave its key up";
    EXPECT_EQ(pot.avatarId, "");
    EXPECT_EQ(pot.answerStatement, "锅是空的");
    EXPECT_TRUE(pot.good);

    // A fresh edit carries no key and the answer Unrelated, so applying it also clears what the
    // first edit set.
    edit = SubKeywordEdit{};
    edit.name = "锅";
    edit.avatarOption = 2;
    edit.avatarCount = 6;
    ApplySubKeywordEdit(keywords, pot, edit);
    EXPECT_FALSE(pot.unlock);
    EXPECT_EQ(pot.avatarId, "2");
    EXPECT_EQ(pot.answerResult, AnswerResult::Unrelated);

    // Locks are exclusive in the same way as keys: green moves from entry 3 to entry 0, and the
    // red lock on entry 2 stays.
    ApplyMainKeywordEdit(keywords, keywords.mainKeywords[0], "面包", ColorOption("green"));
    EXPECT_EQ(keywords.mainKeywords[0].depend, "green");
    EXPECT_EQ(keywords.mainKeywords[3].depend, "");
    EXPECT_EQ(keywords.mainKeywords[2].depend, "red");
}

TEST(EditorQuestionDialog, AConfirmationThatChangesNothingWritesNothing) {
    const StoryQuestion stored("谁叫的救护车？", std::vector<std::string>{"老太太", "面包师", "路人", "医生"});
    // Surrounding blanks are ignored in the comparison, the full-width space before 医生 included.
    EXPECT_TRUE(IsQuestionUnchanged(stored, "谁叫的救护车？ ", {"老太太  ", "面包师", "路人", "　医生"}));
    EXPECT_FALSE(IsQuestionUnchanged(stored, "谁叫的救护车？", {"老太太", "面包师", "路人", "护士"}));
    // An extra answer is a change even when it is empty, since the number of answers differs.
    EXPECT_FALSE(IsQuestionUnchanged(stored, "谁叫的救护车？", {"老太太", "面包师", "路人", "医生", ""}));

    // The first four answers must hold text; a fifth may stay empty, and it is kept as an empty
    // entry when the question is built.
    EXPECT_TRUE(IsQuestionInputValid("问题", {"a", "b", "c", "d", ""}));
    EXPECT_FALSE(IsQuestionInputValid("问题", {"a", "b", " ", "d"}));
    EXPECT_FALSE(IsQuestionInputValid("  ", {"a", "b", "c", "d"}));
    EXPECT_FALSE(IsQuestionInputValid("问题", {"a", "b", "c"}));

    const StoryQuestion written = QuestionFromInputs(" 问题 ", {"a ", "b", "c", "d", ""});
    EXPECT_EQ(written.question, "问题");
    EXPECT_EQ(written.answers, (std::vector<std::string>{"a", "b", "c", "d", ""}));
    // The index counts from 0 and the label from 1.
    EXPECT_EQ(QuestionLabel(1, written), "Q2.问题");
}

TEST(EditorTitleDialog, DifficultyIsTheFirstToggleOnAndZeroWithNone) {
    EXPECT_EQ(DifficultyFromToggles({false, true, false}), 2);
    EXPECT_EQ(DifficultyFromToggles({true, true, false}), 1);
    EXPECT_EQ(DifficultyFromToggles({false, false, false}), 0);
}

TEST(EditorSave, EveryWriteCarriesTheTagExactlyWhenCentredAndAFailedOneKeepsTheEdits) {
    auto info = std::make_shared<PersistentUgcInfo>();
    info->storyFlowData->story = "<align=center>面包";
    std::vector<std::string> written;
    // Copies the story at the moment of each write, because all the writes share one info whose
    // story changes in between.
    const UgcWriter record = [&written](const std::shared_ptr<PersistentUgcInfo>& each) {
        written.push_back(each->storyFlowData->story);
    };
    EXPECT_FALSE(WriteWithAlignment(info, true, record));
    // The write before left the tag in the story, so it is stripped before the text is extended,
    // as an edit in the dialog would.
    info->storyFlowData->story = StripCenterAlignmentRichLabel(info->storyFlowData->story) + "。";
    EXPECT_FALSE(WriteWithAlignment(info, true, record)) << "a second write of the title dialog keeps the centring";
    EXPECT_FALSE(WriteWithAlignment(info, false, record));
    EXPECT_EQ(written, (std::vector<std::string>{"<align=center>面包", "<align=center>面包。", "面包。"}));

    info->storyFlowData->title = "改过的标题";
    // The writer's exception does not escape: its message becomes the result, which is empty after
    // a successful write.
    const auto failure = WriteWithAlignment(
        info, true, [](const std::shared_ptr<PersistentUgcInfo>&) { throw std::runtime_error("磁盘已满"); });
    EXPECT_EQ(failure, "磁盘已满");
    EXPECT_EQ(info->storyFlowData->title, "改过的标题");
    // The tag is put on before the writer runs and stays there after the failure, along with the
    // edited title.
    EXPECT_EQ(info->storyFlowData->story, "<align=center>面包。");
}
