/*
 * Exercises the title and selection screens against a small in-memory game: two chapters, eight
 * stories and a player record that each test adjusts. The fixture loads the tables and installs
 * the record as the shared GlobalData, which the cards and pages then read when they are
 * initialised. Some tests build cards from inline XML or panel files and step time through their
 * animations. Others call static helpers directly and compare the text, asset name or number they
 * return.
 */
#include "scenes/ChapterSelectionUI.h"
#include "scenes/GameLogo.h"
#include "scenes/PressStartUI.h"
#include "scenes/StorySelectionUI.h"
#include "scenes/TitleBackgroundUI.h"
#include "scenes/TitleSceneController.h"

#include "state/GlobalDB.h"
#include "state/GlobalData.h"

#include "ui/UITest.h"

#include "engine/widgets/EventSystem.h"

#include <memory>
#include <string>

namespace {

/// Chapter "1" of eight stories, "a" to "h"; chapter "2" of none.
std::optional<std::string> Tables(const std::string& name) {
    if (name == "Config/ChapterConfig")
        return R"({"1": {"id": "1", "storyRef": ["a", "b", "c", "d", "e", "f", "g", "h"]}, "2": {"id": "2", "storyRef": []}})";
    if (name == "Config/StoryConfig") {
        std::string rows = "{";
        // Rows are joined with a comma before each one but the first, which gives {"a": {"id":
        // "a", "title": "故事a", ...},"b": ...}. Every story has difficulty 3, and the star count
        // checked further down depends on that.
        for (char id = 'a'; id <= 'h'; ++id)
            rows += std::string(id == 'a' ? "" : ",") + "\"" + id + "\": {\"id\": \"" + id + "\", \"title\": \"故事" +
                    id + "\", \"story\": \"\", \"difficult\": 3, \"narrator\": 0}";
        return rows + "}";
    }
    // Any other table name yields no value, so only these two tables have content.
    return std::nullopt;
}

// The root node's name doubles as the chapter id: this card shows chapter "1" unless a test
// renames the node before calling Init.
constexpr const char* CardXml = R"(
<Node name="1" transform="RectTransform" size="380,300">
  <CanvasGroup/>
  <Button/>
  <ChapterSelectionItem bgRoot="Body" shadow="Shadow" bgDeselected="Body/Open" bgLocked="Body/Locked"
                        bgSelected="Body/Picked" chapterProgressText="Body/Progress"/>
  <Node name="Shadow"><Image/></Node>
  <Node name="Body">
    <Node name="Open"><Image/></Node>
    <Node name="Locked"><Image/></Node>
    <Node name="Picked"><Image/></Node>
    <Node name="Name"><Label/></Node>
    <Node name="Progress"><Label/></Node>
  </Node>
</Node>)";

// There are four star nodes but the stories have difficulty 3, so a card that lit every star would
// be noticed.
constexpr const char* StoryCardXml = R"(
<Node name="Card" transform="RectTransform" size="340,400">
  <CanvasGroup/>
  <StoryItemBehavior frame="Frame" bgLockedImg="Frame/Seal" cleanMarkObj="Frame/Solved" storyTitleText="Frame/Title"
                     difficultCg="Frame/Stars" difficultStarList="Frame/Stars/1;Frame/Stars/2;Frame/Stars/3;Frame/Stars/4"/>
  <Node name="Frame">
    <Node name="Seal"><Image/></Node>
    <Node name="Solved"><Image/></Node>
    <Node name="Title"><Label/></Node>
    <Node name="Stars">
      <CanvasGroup/>
      <Node name="1"><Image/></Node><Node name="2"><Image/></Node><Node name="3"><Image/></Node><Node name="4"><Image/></Node>
    </Node>
  </Node>
</Node>)";

class Selection : public UITest {
protected:
    // Chapter "1" is open and chapter "2" locked, while all eight stories start unsolved. The
    // record is filled before it is installed, and tests may still change it afterwards because
    // the fixture shares ownership of the same object.
    void SetUp() override {
        db.LoadTables();
        record->chapterInfos.insert_or_assign("1", ChpaterInfo{true});
        record->chapterInfos.insert_or_assign("2", ChpaterInfo{false});
        for (char id = 'a'; id <= 'h'; ++id)
            record->storyInfos.insert_or_assign(std::string(1, id), StoryInfo{});
        GlobalData::SetInstance(record);
    }
    // The base tears down first, while the record is still installed, so objects that go away then
    // can still read it. Clearing the instance afterwards keeps this record from reaching the next
    // test.
    void TearDown() override {
        UITest::TearDown();
        GlobalData::SetInstance(nullptr);
    }
    // Marks the first stories from "a" on as solved and leaves the others untouched, so Clear(5)
    // after Clear(4) gives five solved stories, not nine. More than eight would make at() throw.
    void Clear(int stories) {
        for (char id = 'a'; id < 'a' + stories; ++id)
            record->storyInfos.at(std::string(1, id)).clear = true;
    }
    // The path must lead to an existing node with a Label, because neither lookup is checked
    // before it is dereferenced.
    static std::string Text(engine::GameObject& root, std::string_view path) {
        return root.Find(path)->GetComponent<engine::Label>()->text;
    }

    GlobalDB db{Tables};
    std::shared_ptr<GlobalData> record = std::make_shared<GlobalData>();
};

TEST_F(Selection, ChaptersAreNamedByTheirSideAndOtherIdsStayAsTheyAre) {
    // Ids 4 and 5 mark the border between the sides: 4 is the fourth day chapter, and 5 starts
    // counting again as the first night chapter. An id without a name, even the empty one, comes
    // back unchanged.
    for (auto [id, name] :
         {std::pair{"1", "昼之章·其壹"}, {"4", "昼之章·其肆"}, {"5", "夜之章·其壹"}, {"9", "9"}, {"", ""}})
        EXPECT_EQ(ChapterSelectionItem::GetChapterDisplayName(id), name) << id;
}

TEST_F(Selection, AnOpenChapterCardCountsItsSolvedStoriesAndALockedOneCannotBePressed) {
    // Three of the chapter's eight stories are solved, which is where the expected "3/8" comes
    // from.
    Clear(3);
    auto& open = Build(CardXml);
    auto* card = open.GetComponent<ChapterSelectionItem>();
    card->Init({});
    EXPECT_EQ(Text(open, "Body/Name"), "昼之章·其壹");
    EXPECT_EQ(Text(open, "Body/Progress"), "完成：3/8");
    EXPECT_TRUE(card->ChapterButton()->interactable);
    EXPECT_TRUE(open.Find("Body/Open")->ActiveSelf());
    EXPECT_EQ(open.Find("Body/Open")->GetComponent<engine::Image>()->sprite.name, "UI/Chapters/1");

    auto& locked = Build(CardXml);
    // The new name has to be set before Init, which picks the chapter by it. Chapter "2" is the
    // locked one in the record.
    locked.SetName("2");
    locked.GetComponent<ChapterSelectionItem>()->Init({});
    EXPECT_EQ(Text(locked, "Body/Name"), "已锁定");
    EXPECT_FALSE(locked.Find("Body/Progress")->ActiveSelf());
    EXPECT_FALSE(locked.GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(locked.Find("Body/Locked")->ActiveSelf());
    EXPECT_EQ(locked.Find("Body/Locked")->GetComponent<engine::Image>()->sprite.name, "UI/Chapters/2");
}

TEST_F(Selection, AnOpenChapterPageRelabelsItsCardsWhenTheLanguageChanges) {
    auto& page = Build(R"(<Node name="Chapters" transform="RectTransform" anchor="stretch" size="0,0">
  <CanvasGroup/>
  <ChapterSelectionUI chapterItemList="1"/>
  <Node name="1" from="Panels/ChapterSelectionItem"/>
</Node>)");
    page.GetComponent<ChapterSelectionUI>()->ShowChapterSelection();
    RunSeconds(2);
    // The label is a static shared by all cards, so its text is saved here and put back at the
    // end. The check in between is an EXPECT, which does not leave the test on failure, so the
    // restore still runs.
    const std::string chinese = ChapterSelectionItem::昼之章其壹;
    ChapterSelectionItem::昼之章其壹 = "Day, the first";
    // The label is read with no frame run in between, so the relabelling has to happen before the
    // task first suspends.
    page.GetComponent<ChapterSelectionUI>()->HandleLocaleChanged("en").Forget();
    EXPECT_EQ(Text(page, "1/Body/Name"), "Day, the first");
    ChapterSelectionItem::昼之章其壹 = chinese;
}

TEST_F(Selection, TheOpenedPageFocusesItsFirstCardAndAPickedCardUnfoldsItsWingsOnce) {
    auto& page = Build(R"(<Node name="Chapters" transform="RectTransform" anchor="stretch" size="0,0">
  <CanvasGroup/>
  <ChapterSelectionUI chapterItemList="1;2"/>
  <Node name="1" from="Panels/ChapterSelectionItem"/>
  <Node name="2" from="Panels/ChapterSelectionItem"/>
</Node>)");
    // Starting with nothing selected proves that the focus seen next was set by opening the page.
    // It is checked before any frame runs, so the page must set it directly in
    // ShowChapterSelection.
    engine::EventSystem::Instance().SetSelected(nullptr);
    page.GetComponent<ChapterSelectionUI>()->ShowChapterSelection();
    EXPECT_EQ(engine::EventSystem::Instance().Selected(), page.Find("1"));
    RunSeconds(2);

    page.Find("1")->GetComponent<ChapterSelectionItem>()->SetSelected();
    for (auto wing : {"1/Body/LeftWing", "1/Body/RightWing"}) {
        EXPECT_TRUE(page.Find(wing)->ActiveSelf()) << wing;
        // Track 0 holds the running animation. With loop off the wings unfold once and stay, and
        // the second card's wings must remain hidden because only the first was picked.
        auto flap = page.Find(wing)->GetComponent<engine::SkeletonGraphic>()->State().GetCurrent(0);
        ASSERT_TRUE(flap) << wing;
        EXPECT_EQ(flap->Animation().name, "默认");
        EXPECT_FALSE(flap->loop);
    }
    EXPECT_FALSE(page.Find("2/Body/LeftWing")->ActiveSelf());
    // The event system is shared between tests, so the selection is dropped before the selected
    // card goes away with its page.
    engine::EventSystem::Instance().SetSelected(nullptr);
}

TEST_F(Selection, ACardsShadowSettlesAtTheSamePlaceEveryTimeThePageOpens) {
    auto& root = Build(CardXml);
    auto* card = root.GetComponent<ChapterSelectionItem>();
    auto& shadow = root.Find("Shadow")->GetTransform();
    // The resting place is read before the first Init. Each of the three openings must end 5 units
    // from it on both axes; an animation that started from wherever the shadow last stood would
    // drift to 10 and then 15.
    const glm::vec2 rest = shadow.localPosition;
    for (int opening = 0; opening < 3; ++opening) {
        card->Init({});
        card->ShowAnime();
        // The shadow must have settled within 0.6 seconds, and the small tolerance allows for
        // rounding in the tween.
        RunSeconds(0.6);
        EXPECT_NEAR(shadow.localPosition.x, rest.x + 5, 0.01f) << "opening " << opening;
        EXPECT_NEAR(shadow.localPosition.y, rest.y + 5, 0.01f) << "opening " << opening;
    }
}

TEST_F(Selection, AChapterCountsAsClearedFromItsFifthSolvedStory) {
    // Four solved stories are one short of the threshold and five just reach it. Chapter "2" has
    // no stories at all, and that must not count as cleared.
    Clear(4);
    EXPECT_FALSE(ChapterSelectionUI::checkChapterClear("1"));
    Clear(5);
    EXPECT_TRUE(ChapterSelectionUI::checkChapterClear("1"));
    EXPECT_FALSE(ChapterSelectionUI::checkChapterClear("2"));
}

TEST_F(Selection, TheStatisticsLineShowsAWholePercentAndTheTwoCounts) {
    // The first argument is a fraction, so 1 is shown as 100%. The other two are the number of
    // questions and the number of answers judged.
    EXPECT_EQ(ChapterSelectionUI::StatisticsLine(0, 0, 0), "完成度：0%  提出问题数：0个   回答判定数：0次");
    EXPECT_EQ(ChapterSelectionUI::StatisticsLine(1, 12, 3), "完成度：100%  提出问题数：12个   回答判定数：3次");
}

TEST_F(Selection, AStoryCardReusedAfterASealedStoryShowsItsStarsAgain) {
    // Story "a" is locked and unsolved, while "c" is both locked and solved, so the two flags
    // compete on the second card.
    record->storyInfos.at("a").locked = 1;
    record->storyInfos.at("c").clear = true;
    record->storyInfos.at("c").locked = 1;
    auto& root = Build(StoryCardXml);
    auto* card = root.GetComponent<StoryItemBehavior>();

    card->Init("a", "");
    EXPECT_TRUE(root.Find("Frame/Seal")->ActiveSelf());
    EXPECT_FLOAT_EQ(root.Find("Frame/Stars")->GetComponent<engine::CanvasGroup>()->alpha, 0);

    // The same card is initialised again without being rebuilt, so the hidden stars left by "a"
    // must be undone by Init itself.
    card->Init("c", "");
    EXPECT_FALSE(root.Find("Frame/Seal")->ActiveSelf()) << "a solved story is never sealed";
    EXPECT_TRUE(root.Find("Frame/Solved")->ActiveSelf());
    EXPECT_FLOAT_EQ(root.Find("Frame/Stars")->GetComponent<engine::CanvasGroup>()->alpha, 1);
    EXPECT_EQ(Text(root, "Frame/Title"), "3.故事c");
    int stars = 0;
    // Each active star adds one, and difficulty 3 must leave exactly one of the four nodes
    // inactive.
    for (auto name : {"Frame/Stars/1", "Frame/Stars/2", "Frame/Stars/3", "Frame/Stars/4"})
        stars += root.Find(name)->ActiveSelf();
    EXPECT_EQ(stars, 3);
}

TEST_F(Selection, AnEarnedPieceTakesThePlaceOfItsLockAndDropsInOnce) {
    auto& root = Build(R"(<Node name="Card" transform="RectTransform" size="340,400">
  <StoryItemBehavior piecesSk="Piece" pieceLockIconObj="Lock"/>
  <Node name="Lock"><Image/></Node>
  <Node name="Piece" active="false"><SkeletonGraphic skeleton="Skeletons/碎片" loop="false"/></Node>
</Node>)");
    bool done = false;
    // The card and the flag are passed as parameters, which the coroutine frame keeps; the closure
    // itself is gone once this statement ends.
    [](StoryItemBehavior& card, bool& done) -> engine::Task<> {
        co_await card.ShowPieceAnim();
        done = true;
    }(*root.GetComponent<StoryItemBehavior>(), done)
                                                   .Forget();
    // No frame has run yet, so the swap of lock and piece and the start of the animation must come
    // before the task's first wait.
    EXPECT_FALSE(root.Find("Lock")->ActiveSelf());
    EXPECT_TRUE(root.Find("Piece")->ActiveSelf());
    auto drop = root.Find("Piece")->GetComponent<engine::SkeletonGraphic>()->State().GetCurrent(0);
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->Animation().name, "show");
    EXPECT_FALSE(drop->loop);
    // The task must finish between 0.7 and 0.9 seconds after it started, so a caller awaiting it
    // resumes only once the drop has had time to play.
    RunSeconds(0.7);
    EXPECT_FALSE(done);
    RunSeconds(0.2);
    EXPECT_TRUE(done);
}

TEST_F(Selection, PickingAStoryLoadsThePuzzleWithItsIdBehindALoadingScreen) {
    // The argument joins two entries with a semicolon: the story id after a colon that has no word
    // before it, then the loading entry.
    EXPECT_EQ(StorySelectionUI::StoryLoadArg("12"), ":12;loading:2.5");
}

TEST_F(Selection, TheHostGreetsAPlayerBackFromAPuzzleWithOtherWordsOnEachSide) {
    struct Case {
        bool inPuzzle, isDay;
        const char *opening, *starting;
    };
    // The four cases cover each combination of the two flags. Coming from a puzzle swaps both
    // lines for the "continue" pair, and the side only changes the day or night prefix.
    for (auto [inPuzzle, isDay, opening, starting] :
         {Case{false, true, "Sys/day_sel", "Sys/day_start"}, Case{false, false, "Sys/night_sel", "Sys/night_start"},
          Case{true, true, "Sys/day_continue1", "Sys/day_continue2"},
          Case{true, false, "Sys/night_continue1", "Sys/night_continue2"}}) {
        EXPECT_EQ(StorySelectionUI::OpeningVoice(inPuzzle, isDay), opening);
        EXPECT_EQ(StorySelectionUI::StartingVoice(inPuzzle, isDay), starting);
    }
}

TEST_F(Selection, TheTitlesSideFollowsTheWordDayOrNightInAnyCase) {
    // The second argument is the fallback. It loses to a recognised word, as "NIGHT" with true
    // shows, and decides when the word is unknown, like "dusk", or absent.
    EXPECT_FALSE(TitleSceneController::ChooseDay("NIGHT", true));
    EXPECT_TRUE(TitleSceneController::ChooseDay("Day", false));
    EXPECT_TRUE(TitleSceneController::ChooseDay("dusk", true));
    EXPECT_FALSE(TitleSceneController::ChooseDay(std::nullopt, false));
}

TEST_F(Selection, FreeLookReachesItsRangeAtTheEdgesOfTheView) {
    auto& root = Build(R"(<Node name="Attic" transform="RectTransform"><TitleBackgroundUI/></Node>)");
    auto* backdrop = root.GetComponent<TitleBackgroundUI>();
    const glm::vec2 view{1920, 1080};
    // The offset is measured from the middle of the view. At x = 1920 the point is 960 right of
    // the centre at 960, a full half-width, which gives the whole horizontal range of 1.5; y =
    // 1080 likewise gives the whole vertical range of 0.1.
    for (auto [point, offset] : {std::pair{glm::vec2{960, 540}, glm::vec2{0, 0}},
                                 {glm::vec2{1920, 540}, glm::vec2{1.5f, 0}},
                                 {glm::vec2{960, 1080}, glm::vec2{0, 0.1f}}}) {
        const glm::vec2 got = backdrop->GetCameraOffsetForScreenPosition(point, view);
        EXPECT_NEAR(got.x, offset.x, 1e-5f);
        EXPECT_NEAR(got.y, offset.y, 1e-5f);
    }
    // Layers shift by different amounts for one offset: at x = 1 the first layer moves 50 and the
    // fourth only 25, which produces the parallax.
    const auto layers = TitleBackgroundUI::LayerPositions({1, 0.1f});
    EXPECT_FLOAT_EQ(layers[0].x, 50);
    EXPECT_FLOAT_EQ(layers[3].x, 25);
}

TEST_F(Selection, TheHealthAdviceFollowsTheVersionOnTheChineseRelease) {
    // With the flag off the version text must come back unchanged. With it on, the advice heading
    // follows after a space on the same line and its body starts on the next.
    EXPECT_EQ(PressStartUI::HealthHint("Build: 1.0", false), "Build: 1.0");
    EXPECT_TRUE(PressStartUI::HealthHint("Build: 1.0", true).starts_with("Build: 1.0 《健康游戏忠告》\n"));
}

TEST_F(Selection, TheLogoIsDrawnInThePlayersLanguageWhereOneIsDrawnForIt) {
    // Of the three languages tried only zh-CN has its own logo, so "en" and the empty language
    // both fall back to the plain asset name.
    EXPECT_EQ(GameLogoAsset("zh-CN"), "Misc/logo_zh-CN");
    EXPECT_EQ(GameLogoAsset("en"), "Misc/logo");
    EXPECT_EQ(GameLogoAsset(""), "Misc/logo");
}

} // namespace
