/*
 * Checks the decisions made on leaving a puzzle: which scene an exit button loads and with what
 * argument, how a puzzle key is written into that argument, and which buttons the truth page
 * offers. The first two are plain functions driven by tables. The truth page cases need the puzzle
 * fixture for its chapter table and its record.
 */
#include "PuzzleFixture.h"

#include "core/CmdOptParser.h"
#include "puzzle/ZuroExit.h"

namespace {

TEST(ZuroExit, EachButtonLeadsWhereItsModeBelongs) {
    using enum ZuroExitButton;
    using M = SceneLoadMode;
    const ZuroSceneLoad title{"Title", M::ReturnFromZuro, "loading:2.5"};
    // A row holds the button, the load mode, whether the chapter is complete, and the expected
    // load, where nullopt means that nothing is loaded. Continue in mode None leads to the title
    // with a complete chapter and nowhere without one.
    const std::tuple<ZuroExitButton, SceneLoadMode, bool, std::optional<ZuroSceneLoad>> cases[] = {
        {Continue, M::None, true, title},
        {Continue, M::None, false, std::nullopt},
        {Continue, M::Ugc, false, ZuroSceneLoad{"UGC", M::None, std::nullopt}},
        {Continue, M::UgcTest, false, ZuroSceneLoad{"ZuroUGC", M::None, ":\"k\""}},
        {Continue, M::MobileUgc, false,
         ZuroSceneLoad{"MobileUGC", M::None, "loading:2.5;fadein_dur:0.5;fadeout_dur:0.5"}},
        {Title, M::None, false, title},
        {Title, M::Ugc, false, ZuroSceneLoad{"UGC", M::None, ":\"k\""}},
        {Title, M::MobileUgc, false,
         ZuroSceneLoad{"MobileUGC", M::None, ":\"k\";loading:2.5;fadein_dur:0.5;fadeout_dur:0.5"}},
        {StopTest, M::UgcTest, false, ZuroSceneLoad{"ZuroUGC", M::None, ":\"k\""}},
        {StopTest, M::MobileUgc, false, ZuroSceneLoad{"MobileUGC", M::None, std::nullopt}},
        {StopTest, M::None, false, std::nullopt},
    };
    for (const auto& [button, mode, complete, load] : cases)
        EXPECT_EQ(ZuroExitLoad(button, mode, "k", complete), load)
            << static_cast<int>(button) << " in mode " << static_cast<int>(mode);
}

TEST(ZuroExit, APuzzleKeyStaysOneArgumentWhateverItHolds) {
    // These keys hold the separators of the option syntax. Written bare, "a;skip_read" would split
    // into the key "a" and a skip_read flag, which the second check rules out.
    for (const std::string key : {"7", "a;skip_read", "x:y,z", "say \"hi\"\\"}) {
        const CmdOptParser parsed(IdLoadArg(key) + ";loading:2.5");
        EXPECT_EQ(parsed.GetDefaultArg(), key);
        EXPECT_FALSE(parsed.TryGetOpt("skip_read"));
        EXPECT_EQ(parsed.TryGetCmdWithArg("loading"), "2.5");
    }
}

class TruthPageTest : public PuzzleTest {};

TEST_F(TruthPageTest, TheLastStoryOfAChapterOrOfNoneReturnsToTheAttic) {
    const ChapterConfig* chapters = &*db.ChaptersData;
    using M = SceneLoadMode;
    const std::tuple<M, std::string, TruthPageButtons> cases[] = {
        {M::None, "1", {"继续", std::nullopt}},          {M::None, "8", {std::nullopt, "返回阁楼"}},
        {M::None, "999", {std::nullopt, "返回阁楼"}},    {M::UgcTest, "1", {"结束测试", std::nullopt}},
        {M::MobileUgc, "1", {std::nullopt, "返回工坊"}},
    };
    for (const auto& [mode, story, buttons] : cases)
        EXPECT_EQ(ChooseTruthPageButtons(mode, chapters, story), buttons) << story;

    // A story in no chapter counts as complete before anything is cleared, while story 1 has to
    // wait for the clears below.
    EXPECT_TRUE(IsStoryChapterComplete(record(), chapters, "999"));
    EXPECT_FALSE(IsStoryChapterComplete(record(), chapters, "1"));
    ClearStories(1, 8);
    EXPECT_TRUE(IsStoryChapterComplete(record(), chapters, "1"));
}

} // namespace
