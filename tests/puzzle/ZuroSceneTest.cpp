/*
 * Loads the real puzzle scene and plays it through on the test clock, from the set-up to the
 * verdict. The fixtures build on each other: one loads the scene, the next adds record, tables and
 * services, and later ones hand over a player's puzzle or go on to the keyword page. A test
 * usually calls Prepare, then Ready, then clicks widgets and lets time run. The waits are part of
 * what is checked, since many look at a moment within an animation. The record, TmpData, timer and
 * gateway are shared by the whole process, so tests have to put them back.
 */
#include "ui/UITest.h"

#include "state/StateFixture.h"

#include "core/Utils.h"
#include "puzzle/CommonStatusCommand.h"
#include "puzzle/GoodNoteUI.h"
#include "puzzle/GoodQuestionBehavior.h"
#include "puzzle/HintUI.h"
#include "puzzle/ZuroRewardPanelController.h"
#include "puzzle/ZuroSceneController.h"
#include "state/GlobalBehavior.h"
#include "state/SheetConfig/StoryConfig.h"
#include "state/Ugc/PersistentUgcInfo.h"
#include "story/services/QKCommonSettingsService.h"
#include "ui/PopupCommonUI.h"
#include "ui/SynchornButton.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/Loader.h"
#include "engine/async/Scheduler.h"
#include "engine/audio/Audio.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/TextTypewriter.h"
#include "novel/audio/AudioManager.h"
#include "novel/resources/CatalogueResourceProvider.h"
#include "novel/resources/Localization.h"

#include <limits>
#include <stdexcept>

namespace {

/// The puzzle scene as the game loads it.
class ZuroSceneTest : public UITest {
protected:
    // Lets one frame pass after loading, then looks for the controller under the root objects,
    // those switched off included. ZuroPrepareTest calls this last, so that its record, tables and
    // services are in place when the scene loads.
    void SetUp() override {
        UITest::SetUp();
        engine::Loader::LoadScene("Scenes/Zuro", engine::SceneManager::Instance().ActiveScene());
        RunFrames(1);
        for (auto* root : engine::SceneManager::Instance().ActiveScene().Roots())
            if (auto* found = root->GetComponentInChildren<ZuroSceneController>(true))
                zuro = found;
        ASSERT_NE(zuro, nullptr);
    }

    // Paths start below the controller's own object. The path has to exist, since the result is
    // dereferenced directly.
    engine::GameObject& At(std::string_view path) { return *zuro->GetGameObject().Find(path); }

    ZuroSceneController* zuro = nullptr;
};

TEST_F(ZuroSceneTest, EveryElementIsThereAndThePanelsThatComeLaterStartHidden) {
    EXPECT_TRUE(zuro->finalSyncBtn && zuro->KeywordResultClickAreaBtn && zuro->storyBlurBgObj);
    for (const char* hidden :
         {"UIRoot/BlackFade", "UIRoot/StoryPage/Story/Title", "UIRoot/KeywordPage/KeywordYesNO",
          "UIRoot/KeywordPage/KeywordResult", "UIRoot/KeywordPage/KeywordResult/KeywordGood",
          "UIRoot/KeywordPage/KeywordResult/KeywordResultClickArea", "UIRoot/FinalPage/SyncButton",
          "UIRoot/FinalPage/Final", "UIRoot/FinalPage/FinalTruth", "UIRoot/StoryPage/StoryNavigate/StoryTruth"})
        EXPECT_FALSE(At(hidden).ActiveSelf()) << hidden;
    // Three groups, to match the three final questions of a puzzle.
    EXPECT_EQ(At("UIRoot/QuestionPage/QuestionYesNO/QAGroup").Children().size(), 3u);
}

TEST_F(ZuroSceneTest, TheStoryButtonsOfTheStatusBarShowOnlyOnTheStoryPage) {
    zuro->onPageChanged(ZuroScenePage::Keyword);
    EXPECT_FALSE(zuro->storyHideBtn->GetGameObject().ActiveSelf());
    EXPECT_FALSE(zuro->storyReadBtn->GetGameObject().ActiveSelf());
    zuro->onPageChanged(ZuroScenePage::Story);
    EXPECT_TRUE(zuro->storyHideBtn->GetGameObject().ActiveSelf());
    // A number that names no page throws and does not leave the scene half switched.
    EXPECT_THROW(zuro->OnPageChangedEventHandler(static_cast<ZuroScenePage>(4)), std::out_of_range);
}

TEST_F(ZuroSceneTest, TheBlackFadeCoversAndLiftsAgain) {
    // The fade lasts 0.4 s, so it is over after half a second. The cover then stays on until
    // EndBlackFade has run its own fade, and is switched off after that.
    auto cover = zuro->StartBlackFade(std::chrono::duration<float>(0.4f));
    RunSeconds(0.5);
    EXPECT_TRUE(zuro->blackFade->GetGameObject().ActiveSelf());
    auto lift = zuro->EndBlackFade(std::chrono::duration<float>(0.4f));
    RunSeconds(0.5);
    EXPECT_FALSE(zuro->blackFade->GetGameObject().ActiveSelf());
}

} // namespace

namespace {

/// The puzzle scene on a new game, entered as the story selection enters it.
class ZuroPrepareTest : public ZuroSceneTest {
protected:
    // The order matters. The static hooks and the config texts come first, then the tables are
    // loaded from those texts, then the new record is set up, then the services are created, and
    // the scene is loaded last. An asset changed after LoadTables has no effect until the tables
    // are loaded again.
    void SetUp() override {
        IGameTimer::Use(&timer);
        IPlatformGateway::Use(&gateway);
        TmpData::Reset();
        // One story with two keywords: the first is open, and its second question opens the lock
        // "oven" that the second keyword depends on. The first question is a good one, so it
        // brings the popup and the reward with it.
        assets["Config/KeywordConfig"] = R"({"1": {"id": "1", "mainKeywords": [
            {"mainKey": "面包", "depend": "", "subKeys": [{"subKey": "焦了", "answerStatement": "焦了", "good": true},
                {"subKey": "在烤箱里", "answerStatement": "在烤箱里", "unlock": "oven"}]},
            {"mainKey": "烤箱", "depend": "oven", "subKeys": [{"subKey": "坏了", "answerStatement": "坏了"}]}]}})";
        // Story 1 of the fixture gets a short text and three questions. The first answer of a
        // question is the right one, so the selection 0, 0, 0 wins.
        auto stories = nlohmann::ordered_json::parse(assets["Config/StoryConfig"]);
        stories["1"]["story"] = "面包店的橱窗里总有一个焦面包。";
        stories["1"]["questions"] = nlohmann::ordered_json::parse(R"([
            {"question": "谁烤的？", "answers": ["面包师", "学徒"]},
            {"question": "为什么焦？", "answers": ["故意", "失手", "停电"]},
            {"question": "给谁看？", "answers": ["邻居", "路人"]}])");
        assets["Config/StoryConfig"] = stories.dump();
        db.LoadTables();
        growth.Start();
        GlobalData::SetInstance(std::make_shared<GlobalData>());
        record().CheckNewGame();
        record().Setup();
        behaviour = &engine::GameObject::Create("Root").AddComponent<GlobalBehavior>();
        // The answers' templates come through the localisation service's providers, as in the game.
        services.Add<novel::LocalizationService>(0, [](novel::ServiceContainer&) {
            return std::make_unique<novel::LocalizationService>(novel::LocalizationService::Configuration{});
        });
        services.CreateAll();
        services.Get<novel::LocalizationService>().providers = {&builtAssets};
        ZuroSceneTest::SetUp();
    }
    // The scene goes first, while the record and services it may use are still there. The timer
    // and the gateway are members of this fixture, so the static pointers to them are cleared
    // before they die with it.
    void TearDown() override {
        ZuroSceneTest::TearDown();
        GlobalData::SetInstance(nullptr);
        growth.DestroyService();
        db.DestroyService();
        IPlatformGateway::Use(nullptr);
        IGameTimer::Use(nullptr);
    }

    /// Runs the set-up as the scene change does; answers its error, if any.
    std::string Prepare(const std::string& loadArg) {
        // The scene reads its load argument from the behaviour, so it has to be set before Prepare
        // runs.
        behaviour->LoadArg = CmdOptParser(loadArg);
        std::string error;
        // The lambda captures nothing and takes what it needs as parameters. A coroutine keeps its
        // parameters in its own frame, but captures live in the lambda object, which is gone at
        // the end of this statement.
        [](ZuroSceneController& zuro, std::string& error) -> engine::Task<> {
            try {
                co_await zuro.Prepare();
            } catch (const std::exception& failure) {
                error = failure.what();
            }
        }(*zuro, error)
                                                                 .Forget();
        // The set-up has to finish within this one frame. If it took longer, an empty string would
        // be returned as if it had succeeded, and a later error would be written to a local that
        // no longer exists.
        RunFrames(1);
        return error;
    }
    GlobalData& record() { return *GlobalData::Instance(); }

    ManualGameTimer timer;
    LocalOnlyGateway gateway;
    std::map<std::string, std::string> assets = FixtureAssets();
    // The lookup reads the assets member, which is therefore declared before the database; the
    // growth service takes the database and so comes after it. A name that is not in the map gives
    // nullopt.
    GlobalDB db{[this](const std::string& name) -> std::optional<std::string> {
        const auto found = assets.find(name);
        return found == assets.end() ? std::nullopt : std::optional(found->second);
    }};
    InventoryGrowthService growth{db};
    GlobalBehavior* behaviour = nullptr;
    novel::CatalogueResourceProvider builtAssets{engine::Catalogue::Instance()};
};

TEST_F(ZuroPrepareTest, AStoryOpensOnItsStoryPageWithItsTexts) {
    // show_depend opens the lock "oven" without any question being asked, which the check on the
    // progress below confirms.
    ASSERT_EQ(Prepare(":1;show_depend"), "");
    zuro->Ready();
    RunFrames(1);
    EXPECT_EQ(zuro->truthTitleText->text, "题1");
    EXPECT_TRUE(zuro->isday);
    EXPECT_TRUE(zuro->progress->IsOpen("oven"));
    EXPECT_TRUE(zuro->storyPageCg->GetGameObject().ActiveSelf());
    EXPECT_FALSE(zuro->keywordPageCg->GetGameObject().ActiveSelf());
    EXPECT_TRUE(zuro->questionYesNoCostText->GetGameObject().ActiveSelf());
    EXPECT_EQ(zuro->questionYesNoCostText->text, "判定需要消耗 <sprite=0>x3");
}

/// The story page's telling and its read state, on story 1 (not cleared).
class ZuroStoryPageTest : public ZuroPrepareTest {
protected:
    // Looks at the whole chain of parents, so a part that is on inside a page that is off does not
    // count as shown.
    bool Shown(const engine::Component& part) { return part.GetGameObject().ActiveInHierarchy(); }
    glm::vec2 TitlePlace() { return zuro->titleText->GetGameObject().GetTransform().localPosition; }
    engine::GameObject& ScrollArea() { return At("UIRoot/StoryPage/Story/StoryScrollRect"); }
    /// A story too long for its box at any size of its label.
    void MakeStoryLong() {
        std::string story;
        for (int line = 0; line < 12; ++line)
            story += "面包店的橱窗里，每天都摆着一个烤焦的面包。";
        // Has to be called after Prepare and before Ready: the text is changed in the data of the
        // prepared story, and Ready starts the telling from it. Twelve lines of 21 characters make
        // 252.
        zuro->flowData->story = story;
    }
    const engine::Color dimmed{0.5f, 0.5f, 0.5f, 1};
};

TEST_F(ZuroStoryPageTest, TheTellingDimsThePictureReadsTheTitleInAndThenTypesTheStory) {
    ASSERT_EQ(Prepare(":1"), "");
    MakeStoryLong();
    zuro->Ready();
    RunFrames(2);
    // Two frames in, nothing has moved yet: no bar, no story text, the picture in full colour and
    // deaf to taps.
    EXPECT_FALSE(Shown(*zuro->storyNavigateCg));
    EXPECT_FALSE(ScrollArea().ActiveSelf());
    EXPECT_FALSE(zuro->storyBgBtn->interactable);
    EXPECT_EQ(zuro->storyBGImg->color, engine::Color::White());

    // The dimming ends at 0.5 + 0.8 = 1.3 s, so 1.4 s is just past it.
    RunSeconds(1.4);
    EXPECT_EQ(zuro->storyBGImg->color, dimmed) << "dimmed after half a second and 0.8 s more";
    RunSeconds(0.8);
    EXPECT_TRUE(Shown(*zuro->titleText));
    const float start = TitlePlace().y;
    EXPECT_LT(start, 225) << "the title is read in below its raised place";

    // 2.5 s of the title, then it rises for a second while it beats.
    RunSeconds(1.8);
    // Now 1.4 + 0.8 + 1.8 = 4 s in: the title has risen and is back at its normal size. The bar
    // has just come in, with the skip button in place of the ways on.
    EXPECT_FLOAT_EQ(TitlePlace().y, 225);
    EXPECT_FLOAT_EQ(zuro->titleText->GetGameObject().GetTransform().localScale.x, 1);
    EXPECT_TRUE(Shown(*zuro->storyNavigateCg));
    EXPECT_FALSE(zuro->storyNavigateCg->interactable) << "the bar takes taps once it has slid in";
    EXPECT_TRUE(Shown(*zuro->storySkipBtn));
    EXPECT_FALSE(Shown(*zuro->storyKeywordBtn));

    RunSeconds(0.5);
    EXPECT_TRUE(zuro->storyNavigateCg->interactable);
    EXPECT_TRUE(ScrollArea().ActiveSelf());
    // While the typewriter runs, the label has a limit of visible characters; -1 further down
    // means no limit, so the whole story is shown.
    EXPECT_GE(zuro->storyText->maxVisibleCharacters, 0) << "the story is being typed";
    RunSeconds(8);
    EXPECT_EQ(zuro->storyText->maxVisibleCharacters, -1);
    EXPECT_FALSE(Shown(*zuro->storySkipBtn));
    EXPECT_TRUE(Shown(*zuro->storyKeywordBtn));
    EXPECT_TRUE(Shown(*zuro->storyQuestionBtn));
    EXPECT_FALSE(Shown(*zuro->storyTruthBtn)) << "story 1 is not cleared";
    EXPECT_TRUE(Shown(*zuro->storyHideBtn));
}

TEST_F(ZuroStoryPageTest, SkippingALongStoryShowsItAllAtTheSmallestSizeAndLetsItScroll) {
    ASSERT_EQ(Prepare(":1"), "");
    MakeStoryLong();
    zuro->Ready();
    RunSeconds(5);
    // Makes sure that the click really interrupts the typing. If the story had been finished by
    // now, the rest of the test would pass without proving anything.
    ASSERT_TRUE(zuro->storyText->GetComponent<engine::TextTypewriter>()->IsShowingText());
    Click(zuro->storySkipBtn->GetGameObject());
    RunFrames(1);
    engine::Label& story = *zuro->storyText;
    EXPECT_EQ(story.maxVisibleCharacters, -1);
    EXPECT_TRUE(Shown(*zuro->storyKeywordBtn));
    // The text does not fit at any size, so the fitting is switched off, the smallest size is set
    // and the label grows past its viewport. That is why it no longer overflows and can be
    // scrolled.
    EXPECT_FALSE(story.autoSize);
    EXPECT_EQ(story.fontSize, story.minSize);
    EXPECT_FALSE(story.IsOverflowing());
    const float viewport =
        At("UIRoot/StoryPage/Story/StoryScrollRect/StoryViewport").GetComponent<engine::RectTransform>()->Size().y;
    EXPECT_GT(story.GetComponent<engine::RectTransform>()->Size().y, viewport);
    // Time enough for a typewriter that was still running to show itself.
    RunSeconds(5);
    EXPECT_EQ(story.maxVisibleCharacters, -1) << "the typing does not start again";
}

TEST_F(ZuroSceneTest, EveryBuiltInStoryFitsItsBoxUnscrolledInBothLanguages) {
    // A story that only fits by scrolling shows its last line cut at the box's edge until the player drags it.
    engine::Label& story = *zuro->storyText;
    std::size_t stories = 0;
    for (const char* table : {"Config/StoryConfig", "Localization/en/Config/StoryConfigL18N"}) {
        // Reads the shipped tables from the catalogue, not the small tables of the fixtures, since
        // the point is that the real texts fit the real box.
        const auto text = engine::Catalogue::Instance().ReadText(table);
        ASSERT_TRUE(text) << table;
        auto rows = nlohmann::ordered_json::parse(*text);
        // The localised table keeps its rows one level deeper than the base table.
        if (rows.contains("localizedData"))
            rows = rows["localizedData"];
        for (const auto& [id, row] : rows.items()) {
            story.SetText(row.at("story").get<std::string>());
            EXPECT_FALSE(story.IsOverflowing()) << table << " story " << id;
            ++stories;
        }
    }
    // The total over both tables. Without it an empty or shortened table would pass unnoticed; it
    // has to be changed whenever the number of stories changes.
    EXPECT_EQ(stories, 128u);
}

TEST_F(ZuroStoryPageTest, TheReadingOptionOpensTheStoryReadWithTheTruthOfferedEvenUncleared) {
    ASSERT_EQ(Prepare(":1;skip_read"), "");
    MakeStoryLong();
    zuro->Ready();
    // Two frames are enough, because nothing is told: the title is already in its raised place,
    // the picture is dimmed and the text complete.
    RunFrames(2);
    EXPECT_FLOAT_EQ(TitlePlace().y, 225);
    EXPECT_TRUE(Shown(*zuro->titleText));
    EXPECT_EQ(zuro->storyText->text, zuro->flowData->story);
    EXPECT_EQ(zuro->storyText->maxVisibleCharacters, -1);
    EXPECT_EQ(zuro->storyText->fontSize, zuro->storyText->minSize) << "the long story shrinks and scrolls";
    EXPECT_TRUE(ScrollArea().ActiveSelf());
    EXPECT_EQ(zuro->storyBGImg->color, dimmed);
    EXPECT_TRUE(zuro->storyBgBtn->interactable);
    EXPECT_FALSE(Shown(*zuro->storySkipBtn));
    EXPECT_TRUE(Shown(*zuro->storyKeywordBtn));
    EXPECT_TRUE(Shown(*zuro->storyQuestionBtn));
    EXPECT_TRUE(Shown(*zuro->storyTruthBtn)) << "story 1 is not cleared, and the truth is offered all the same";
    EXPECT_TRUE(zuro->statusZuroBtnGroup->ActiveSelf());
    // The bar is in view but still sliding, and it takes taps once the slide is over.
    EXPECT_FALSE(zuro->storyNavigateCg->interactable);
    RunSeconds(0.4);
    EXPECT_TRUE(zuro->storyNavigateCg->interactable);

    // Set by hand, as no question was asked that would have set it. Reading the truth has to clear
    // it again.
    record().lastActiveSenario = "1";
    Click(zuro->storyTruthBtn->GetGameObject());
    RunSeconds(6);
    EXPECT_TRUE(zuro->finalTruthCg->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(record().lastActiveSenario, "") << "the truth read ends the story in progress";
    EXPECT_FALSE(zuro->finalAdRewardBtn->GetGameObject().ActiveSelf()) << "no ad for a truth read from the story";
}

TEST_F(ZuroStoryPageTest, TheBarsSlideInByTheirOwnSizeAndGoDownTheSameWay) {
    ASSERT_EQ(Prepare(":1;skip_read"), "");
    engine::CanvasGroup& bar = *zuro->storyNavigateCg;
    engine::RectTransform& rect = *bar.GetComponent<engine::RectTransform>();
    // Taken before anything moves, as the place the bar has to come back to and the base for the
    // distances below.
    const glm::vec2 rest = rect.localPosition;
    zuro->showNavigate(bar);
    // No frame has run since the call, so the bar is put one full width to the right at once and
    // starts its slide from there.
    EXPECT_FLOAT_EQ(rect.localPosition.x, rest.x + rect.Size().x);
    EXPECT_FALSE(bar.blocksRaycasts) << "a bar on its way takes no taps";
    RunSeconds(0.35);
    EXPECT_EQ(rect.localPosition, rest);
    EXPECT_TRUE(bar.interactable && bar.blocksRaycasts);

    // The last argument is a share of the height: at 0.5 the whole bar goes down by half its own
    // height.
    zuro->HideNavigateFromBottom(bar, false, 0.5f).Forget();
    RunSeconds(1.1);
    EXPECT_FLOAT_EQ(rect.localPosition.y, rest.y - rect.Size().y * 0.5f);

    // Shown children go down by their own height, one after another; a hidden one stays.
    zuro->storyTruthBtn->GetGameObject().SetActive(false);
    auto& keyword = *zuro->storyKeywordBtn->GetComponent<engine::RectTransform>();
    auto& truth = *zuro->storyTruthBtn->GetComponent<engine::RectTransform>();
    const glm::vec2 keywordRest = keyword.localPosition, truthRest = truth.localPosition;
    // With true the children move and not the bar as a whole. At a factor of 2 a button 100 units
    // high would go down by 200.
    zuro->HideNavigateFromBottom(bar, true, 2).Forget();
    RunFrames(10);
    EXPECT_FLOAT_EQ(keyword.localPosition.y, keywordRest.y - keyword.Size().y * 2);
    EXPECT_EQ(truth.localPosition, truthRest);
}

TEST_F(ZuroStoryPageTest, NoInterfaceKeepsTheBarsAwayInBothWaysIn) {
    // Both passes use the same loaded scene, so Prepare and Ready have to work when called again.
    // Seven seconds cover the telling, which the first pass goes through and the second skips.
    for (const char* loadArg : {":1;no_ui", ":1;no_ui,skip_read"}) {
        SCOPED_TRACE(loadArg);
        ASSERT_EQ(Prepare(loadArg), "");
        zuro->Ready();
        RunSeconds(7);
        EXPECT_TRUE(Shown(*zuro->storyText));
        EXPECT_FALSE(zuro->storyNavigateCg->GetGameObject().ActiveSelf());
        EXPECT_FALSE(zuro->status->ActiveSelf());
    }
}

TEST_F(ZuroPrepareTest, AClearedStoryShowsEveryKeywordOpenWhenThePlayerChoseSo) {
    services.Add<QKCommonSettingsService>(0);
    services.CreateAll();
    StoryInfo* story = FindIn(record().storyInfos, "1");
    ASSERT_NE(story, nullptr);
    // The lock opens only when the story is cleared and the setting is on. The second case expects
    // it shut again after the first has opened it, so a new set-up must not carry it over.
    for (const auto& [cleared, chosen, open] :
         {std::tuple{true, true, true}, {true, false, false}, {false, true, false}}) {
        services.Get<QKCommonSettingsService>().CleanedDepend = chosen;
        story->clear = cleared;
        ASSERT_EQ(Prepare(":1"), "");
        EXPECT_EQ(zuro->progress->IsOpen("oven"), open) << "cleared " << cleared << ", chosen " << chosen;
    }
}

TEST_F(ZuroPrepareTest, TheAnswersAreMadeFromTheTemplateOfTheLocalesLayout) {
    const engine::GameObject& grid = At("UIRoot/QuestionPage/Question/Questions/QuestionList");
    const engine::GameObject& rows = At("UIRoot/QuestionPage/Question/Questions/QuestionLatinList");
    const auto madeUnder = [this](const engine::GameObject& list) {
        // The frame lets the set-up's changes settle before the children are counted. After a
        // second set-up there must still be 8 answers and not 16.
        RunFrames(1);
        EXPECT_EQ(list.Children().size(), 8u);
        EXPECT_EQ(zuro->questionListTrans.Get(), list.GetComponent<engine::RectTransform>());
        for (const auto& item : zuro->questionItems)
            EXPECT_EQ(item->GetGameObject().Parent(), &list);
    };
    ASSERT_EQ(Prepare(":1"), "");
    EXPECT_TRUE(grid.ActiveSelf());
    EXPECT_FALSE(rows.ActiveSelf());
    madeUnder(grid);
    // The answers change places under a pointer that stays still; none keeps the mark of the one it left.
    QuestionItemBehavior& hovered = *zuro->questionItems[0];
    engine::PointerEventData pointer;
    hovered.OnPointerEnter(pointer);
    ASSERT_TRUE(hovered.hoverIconGroup->ActiveSelf());
    // Moves on to the second question while the pointer still rests on the item.
    zuro->showQuestionPage(1, false).Forget();
    EXPECT_FALSE(hovered.hoverIconGroup->ActiveSelf());

    // "en" uses the list layout, so the answers have to be made under the other parent and the
    // grid has to be left empty.
    services.Get<novel::LocalizationService>().SelectLocale("en").Forget();
    ASSERT_EQ(Prepare(":1"), "");
    ASSERT_EQ(Prepare(":1"), "") << "a second set-up makes them again";
    EXPECT_TRUE(rows.ActiveSelf());
    EXPECT_FALSE(grid.ActiveSelf());
    madeUnder(rows);
    EXPECT_TRUE(grid.Children().empty());
}

TEST_F(ZuroPrepareTest, AMissingAnswerTemplateFailsBeforeTheStoryInProgressIsTouched) {
    // Another story than the one prepared below. Starting story 1 would wipe this progress, so its
    // survival shows that the failure came first.
    record().lastActiveSenario = "3";
    record().KeywordCheckFlag.insert_or_assign(QuestionKey(0, 0), true);
    // Without providers the template cannot be found, and the error has to name it.
    services.Get<novel::LocalizationService>().providers.clear();
    const std::string error = Prepare(":1");
    EXPECT_NE(error.find("QuestionItemTemplate"), std::string::npos) << error;
    EXPECT_EQ(record().lastActiveSenario, "3");
    // QuestionKey(0, 0) is 0, so this is the flag set above.
    EXPECT_TRUE(record().KeywordCheckFlag.contains(0));
}

TEST_F(ZuroPrepareTest, AStorysOwnMusicIsPlayedOnlyFromTheCatalogue) {
    for (const auto& [extArg, expected] :
         {std::pair<const char*, const char*>{"bgm:谜夜", "谜夜"}, {"bgm:../../Settings", ""}, {"bgm:没有这首", ""}}) {
        ASSERT_EQ(Prepare(":1"), "");
        // Written between Prepare and Ready because the music is chosen in Ready.
        zuro->flowData->extArg = extArg;
        // The first name is in the catalogue and is played. The other two, a path that climbs out
        // of the folder and an unknown title, fall back to the weighted pick. That pick may turn
        // out either way, so both day tracks are accepted.
        zuro->Ready();
        if (*expected)
            EXPECT_EQ(zuro->bgm, expected);
        else
            EXPECT_TRUE(zuro->bgm == "谜昼" || zuro->bgm == "经典谜1") << extArg << " gave " << zuro->bgm;
    }
}

TEST_F(ZuroPrepareTest, AnUnknownStoryFailsBeforeTheStoryInProgressIsTouched) {
    record().lastActiveSenario = "1";
    record().KeywordCheckFlag.insert_or_assign(QuestionKey(0, 0), true);
    EXPECT_NE(Prepare(":2"), "") << "story 2 has no keywords";
    // An empty argument names no story at all and has to fail just as early.
    EXPECT_NE(Prepare(""), "");
    EXPECT_EQ(record().lastActiveSenario, "1");
    EXPECT_TRUE(record().KeywordCheckFlag.contains(0));
}

/// A player's puzzle, handed over as the workshop hands it, over a built-in story left unfinished.
class ZuroPlayerMadeTest : public ZuroPrepareTest {
protected:
    // Leaves story 1 half played, with a question asked and two failures, so that the tests can
    // see whether a player-made run touches any of it.
    void SetUp() override {
        ZuroPrepareTest::SetUp();
        record().lastActiveSenario = "1";
        record().KeywordCheckFlag.insert_or_assign(QuestionKey(0, 0), true);
        record().StoryQuestionErrorCount = 2;
        record().PlayerInfo.UID = "me";
        // What an earlier player-made run left behind.
        TmpData::Instance().UgcKeywordCheckFlag[QuestionKey(0, 1)] = true;
        TmpData::Instance().UgcVars["red"] = 1;
        puzzle = PersistentUgcInfo::CreateDefault("7");
        puzzle->storyFlowData->narrator = StoryNarrator::Night;
        // Not the player's own id "me", so the run counts and costs stamina. The test of one's own
        // puzzle changes this.
        puzzle->storyAuthorInfo->UID = "someone else";
    }
    std::string Hand(SceneLoadMode mode, std::shared_ptr<const engine::Sprite> background = nullptr) {
        // The mode and the puzzle have to be in place before Prepare, which finds them there; the
        // load argument carries just the quoted key.
        behaviour->SceneMode = mode;
        TmpData::Instance().ugcDataToPlay.Setup("7", puzzle, mode, background);
        return Prepare(":\"7\"");
    }

    std::shared_ptr<PersistentUgcInfo> puzzle;
};

TEST_F(ZuroPlayerMadeTest, APuzzleFromTheWorkshopStartsAfreshAndLeavesTheStoryInProgressAlone) {
    ASSERT_EQ(Hand(SceneLoadMode::MobileUgc), "");
    EXPECT_TRUE(zuro->storyBlurBgObj->ActiveSelf()) << "a player's picture may leave the page uncovered";
    EXPECT_EQ(zuro->storyID, "7");
    EXPECT_FALSE(zuro->progress->IsAsked(QuestionKey(0, 1)));
    EXPECT_FALSE(zuro->progress->IsOpen("red"));
    EXPECT_FALSE(zuro->isday);
    // No picture was handed over and the narrator is Night, so the page gets a stock background,
    // and the truth gets its stock picture too.
    EXPECT_EQ(zuro->storyBGImg->sprite.name, "Stage/BG/bgugcblue");
    EXPECT_EQ(zuro->finalTruthImg->sprite.name, "Stage/Truth/默认结局画面");
    EXPECT_FALSE(zuro->stopDebugBtn->GetGameObject().ActiveSelf());
    EXPECT_EQ(TmpData::Instance().LastActiveUgcMode, "Night");
    EXPECT_TRUE(zuro->questionYesNoCostText->GetGameObject().ActiveSelf()) << "another player's puzzle costs stamina";
    // Adds a failure to the run. The record must still say 2 below.
    zuro->progress->FailedJudgements() += 1;
    EXPECT_EQ(record().lastActiveSenario, "1");
    EXPECT_TRUE(record().KeywordCheckFlag.contains(QuestionKey(0, 0)));
    EXPECT_EQ(record().StoryQuestionErrorCount, 2) << "the run counts its failures apart";

    // The reset has to work on the store of this run: the lock opened here goes, while the flag of
    // the built-in story stays in the record.
    zuro->progress->Open("blue");
    zuro->ResetAllKeywordStatus();
    EXPECT_FALSE(zuro->progress->IsOpen("blue"));
    EXPECT_TRUE(record().KeywordCheckFlag.contains(QuestionKey(0, 0))) << "resetting the run keeps the story's";

    // Leaving also lets go of the puzzle that was handed over, so that a later run cannot pick it
    // up by mistake.
    zuro->Exit();
    EXPECT_FALSE(TmpData::Instance().ugcDataToPlay.IsValid);
    EXPECT_EQ(TmpData::Instance().ugcDataToPlay.Content, nullptr);
}

TEST_F(ZuroPlayerMadeTest, ATestPlayIsFreeShowsItsOwnPictureAndOffersToStop) {
    const auto picture = std::make_shared<engine::Sprite>();
    puzzle->storyFlowData->narrator = StoryNarrator::Day;
    ASSERT_EQ(Hand(SceneLoadMode::UgcTest, picture), "");
    EXPECT_TRUE(zuro->isday);
    // Compares the pointers, so it has to be the very sprite that was handed over and not a copy
    // or a stock picture.
    EXPECT_EQ(zuro->storyBGImg->CurrentSprite(), picture);
    EXPECT_TRUE(zuro->stopDebugBtn->GetGameObject().ActiveSelf());
    EXPECT_EQ(TmpData::Instance().LastActiveUgcMode, "Day");
    EXPECT_FALSE(zuro->questionYesNoCostText->GetGameObject().ActiveSelf());
}

TEST_F(ZuroPlayerMadeTest, OnesOwnPuzzleFromTheWorkshopIsFree) {
    // With author and player the same, the run is non-persistent, and the line with the cost is
    // hidden.
    puzzle->storyAuthorInfo->UID = "me";
    ASSERT_EQ(Hand(SceneLoadMode::MobileUgc), "");
    EXPECT_FALSE(zuro->questionYesNoCostText->GetGameObject().ActiveSelf());
}

TEST_F(ZuroPlayerMadeTest, APuzzleThatCannotBeWonIsRefused) {
    // The default puzzle has three questions, so this leaves two.
    puzzle->storyFlowData->questions.pop_back();
    EXPECT_NE(Hand(SceneLoadMode::MobileUgc), "");
    // Back to three questions, so this time the empty right answer is the one reason to refuse.
    puzzle->storyFlowData->questions.emplace_back("问题", std::vector<std::string>{""});
    EXPECT_NE(Hand(SceneLoadMode::MobileUgc), "") << "an empty right answer";
    // The leftover of the earlier run is still there, so the puzzle was refused before the store
    // for the new run was cleared.
    EXPECT_TRUE(TmpData::Instance().UgcVars.contains("red")) << "nothing changed";
    EXPECT_EQ(record().StoryQuestionErrorCount, 2);
}

} // namespace

namespace {

class ZuroKeywordTest : public ZuroPrepareTest {
protected:
    // Brings story 1 up to the keyword page. Five seconds are enough here because the story of the
    // fixture is short; the long one used elsewhere would still be typing.
    void SetUp() override {
        ZuroPrepareTest::SetUp();
        ASSERT_EQ(Prepare(":1"), "");
        zuro->Ready();
        // Heard from here on; the music of the story is the test's own.
        behaviour->AudioManager = &music;
        // The title comes in, then the story types itself out before the way on is offered.
        RunSeconds(5);
        Tap(At("UIRoot/StoryPage/StoryNavigate/StoryKeyword"));
    }
    /// Taps and lets the page move that it starts play out.
    void Tap(const engine::GameObject& target) {
        // Use this when the next step needs the page at rest, and Click alone when the test looks
        // at something within the first second.
        Click(target);
        RunSeconds(1);
    }
    // The audio manager is a member of this fixture, so the behaviour lets go of it before the
    // rest is taken down.
    void TearDown() override {
        behaviour->AudioManager = nullptr;
        ZuroPrepareTest::TearDown();
    }
    // The same chips serve both lists: at first chip 0 is the first keyword, and after a tap on it
    // chip 0 is that keyword's first question. So `j` is a place in the list shown at the time.
    engine::GameObject& Chip(int j) { return zuro->keywordItems[static_cast<std::size_t>(j)]->GetGameObject(); }
    /// Taps question `j` of the list shown and, once its statement has risen and the answers are offered, Yes.
    void Ask(int j) {
        // Yes cannot be clicked before the statement has settled, hence the wait. No time passes
        // after the last click, so a caller can look at the very start of the answer.
        Click(Chip(j));
        RunSeconds(1.2);
        Click(zuro->keywordYesBtn->GetGameObject());
    }
    std::string ChipText(int j) { return Chip(j).Find("Text")->GetComponent<engine::Label>()->text; }
    bool Marked(int j, const char* mark) { return Chip(j).Find(mark)->ActiveSelf(); }

    // Declared before the music, which is built on it and has to go first.
    engine::Audio sound{engine::Catalogue::Instance(), nullptr};
    novel::AudioManager music{sound};
};

TEST_F(ZuroKeywordTest, AQuestionIsPaidForOnceAndAnsweredAgainForFree) {
    EXPECT_EQ(ChipText(0), "面包");
    EXPECT_EQ(ChipText(1), "？？？") << "烤箱 stays a placeholder until its lock opens";
    EXPECT_FALSE(zuro->keywordItems[1]->interactable);
    Tap(Chip(0));
    EXPECT_EQ(ChipText(0), "焦了");
    EXPECT_FALSE(Marked(0, "Yes"));

    // Taken before the first asking. The total has to be one lower after it and still one lower
    // after the second.
    const int stamina = record().TotalSta();
    Ask(0);
    RunSeconds(5); // a good question: its popup plays first
    EXPECT_EQ(record().TotalSta(), stamina - 1);
    EXPECT_EQ(zuro->keywordResultDescText->text, "是");
    RunSeconds(2);
    EXPECT_FALSE(zuro->keywordResultCg->GetGameObject().ActiveSelf()) << "a plain answer goes back by itself";
    EXPECT_EQ(ChipText(0), "焦了");
    EXPECT_TRUE(Marked(0, "Yes"));
    EXPECT_FALSE(Marked(0, "No"));
    // The gate that holds back other input is counted, and a depth of 0 means that each entry has
    // been left again.
    EXPECT_EQ(SceneInteractionController::Instance().ExecutionDepth(), 0);

    // Asked before, so the click leads straight to the answer, with no statement to confirm and
    // nothing to pay. The result then stays until it is tapped.
    Click(Chip(0));
    RunSeconds(0.7);
    EXPECT_TRUE(zuro->keywordResultCg->GetGameObject().ActiveSelf());
    EXPECT_EQ(zuro->keywordCheckDescText->text, "焦了");
    Tap(zuro->KeywordResultClickAreaBtn->GetGameObject());
    EXPECT_FALSE(zuro->keywordResultCg->GetGameObject().ActiveSelf());
    EXPECT_EQ(record().TotalSta(), stamina - 1);
    EXPECT_EQ(SceneInteractionController::Instance().ExecutionDepth(), 0) << "the free answer leaves the gate alone";
}

TEST_F(ZuroKeywordTest, AGoodQuestionIsCheeredBeforeItsAnswerAndAPlainOneIsNot) {
    Tap(Chip(0));
    Ask(0);
    RunSeconds(1.7); // the statement fades away first
    auto& popup = *zuro->keywordGoodBH->GetComponent<GoodQuestionBehavior>();
    ASSERT_TRUE(popup.GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(popup.animName == GoodQuestionBehavior::Surprised || popup.animName == GoodQuestionBehavior::Wink)
        << popup.animName;
    EXPECT_EQ(popup.typewriter->GetComponent<engine::Label>()->text, "精彩的提问！");
    // The box of the words is opened to its full width; it closes to 0 again when the popup ends.
    EXPECT_FLOAT_EQ(popup.typewriterParent->Size().x, 779);
    EXPECT_EQ(zuro->keywordResultDescText->text, "") << "the answer waits for the popup";

    // The one-second entrance holds two seconds before the bowl runs off.
    RunSeconds(1.4);
    EXPECT_FLOAT_EQ(popup.goodQuestionRect->localPosition.x, -285);
    RunSeconds(1.5);
    // The popup is switched off and back at its starting place, width and transparency, so the
    // next good question starts from the same state.
    EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(popup.goodQuestionRect->localPosition.x, 160);
    EXPECT_FLOAT_EQ(popup.typewriterParent->Size().x, 0);
    EXPECT_FLOAT_EQ(popup.goodQuestion->color.a, 0);
    EXPECT_EQ(zuro->keywordResultDescText->text, "是");

    RunSeconds(2.5);
    // Makes sure that the list of questions is back before the next one is asked.
    ASSERT_EQ(ChipText(1), "在烤箱里");
    Ask(1);
    RunSeconds(1.5);
    EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
    EXPECT_EQ(zuro->keywordResultDescText->text, "是") << "a plain question is answered at once";
}

TEST(GoodQuestionHold, TheEntranceHoldsItsWholeSecondsAndOneMore) {
    using std::chrono::milliseconds;
    // The hold is the whole seconds of the entrance plus one: 1.99 s gives 1 + 1 = 2 s, and 2.5 s
    // gives 2 + 1 = 3 s. An infinite length cannot be turned into whole seconds and is treated
    // like 0, which leaves the one second.
    for (const auto& [end, hold] : {std::pair{0.0f, 1000},
                                    {0.4f, 1000},
                                    {1.0f, 2000},
                                    {1.99f, 2000},
                                    {2.5f, 3000},
                                    {std::numeric_limits<float>::infinity(), 1000}}) {
        EXPECT_EQ(GoodQuestionBehavior::EntranceHold(end), milliseconds(hold)) << end;
    }
}

TEST_F(ZuroKeywordTest, TheStatementSettlesBeforeTheAnswersAreOffered) {
    Tap(Chip(0));
    Click(Chip(1));
    // No time has passed since the click.
    EXPECT_FALSE(zuro->keywordYesNOCg->GetGameObject().ActiveSelf()) << "the list fades away first";
    RunSeconds(0.35);
    EXPECT_TRUE(zuro->keywordYesNOCg->GetGameObject().ActiveSelf());
    EXPECT_TRUE(zuro->keywordYesNoDescText2->IsShowingText()) << "the statement types in";
    EXPECT_FALSE(zuro->keywordYesBtn->GetGameObject().ActiveSelf());
    // The statement types in at its lower place. About 0.9 s later it has risen to 41, and only
    // then are the buttons and the cost shown.
    EXPECT_FLOAT_EQ(zuro->keywordYesNoDescTrans->localPosition.y, 0);
    RunSeconds(0.9);
    EXPECT_FALSE(zuro->keywordYesNoDescText2->IsShowingText());
    EXPECT_FLOAT_EQ(zuro->keywordYesNoDescTrans->localPosition.y, 41);
    EXPECT_FLOAT_EQ(zuro->keywordYesNOCg->alpha, 1);
    EXPECT_TRUE(zuro->keywordYesBtn->GetGameObject().ActiveSelf());
    EXPECT_TRUE(zuro->keywordYesNoStaCostDescText->GetGameObject().ActiveSelf());
    EXPECT_TRUE(zuro->keywordPageCg->interactable);
}

TEST_F(ZuroKeywordTest, ASpeakersRemarkIsTypedAfterTheAnswerAndWaitsWithTheUnlockForATap) {
    // A reference into the loaded data, so the changes count for the question asked below. It now
    // has a remark, a speaker and a lock to open, and it is not a good question, so no popup comes
    // in between.
    SubKeywordData& question = zuro->keywordData->mainKeywords[0].subKeys[1];
    question.avatarId = "1";
    question.optionDesc = "烤箱还热";
    Tap(Chip(0));
    // Drops the click of the tap above, so the two clicks heard below are the question and the
    // Yes.
    sounds.clear();
    Ask(1);
    RunFrames(2);
    EXPECT_EQ(sounds, (std::vector<std::string>{"click4", "click4", "waterdrop1"}));
    // The statement fades over 0.7 s and the answer word follows half a second later.
    RunSeconds(1.1);
    EXPECT_FALSE(zuro->keywordResultDescText->GetGameObject().ActiveInHierarchy());
    RunSeconds(0.4);
    EXPECT_TRUE(zuro->keywordResultDescText->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(zuro->keywordResultDescText->text, "是");
    EXPECT_GT(sound.VoiceLength().count(), 0) << "the host says yes";
    EXPECT_FALSE(zuro->keywordCheckOptAvatarText->GetGameObject().ActiveSelf()) << "the word stands alone a second";

    // The word fades, then the speaker comes and the remark is typed.
    RunSeconds(1.5);
    EXPECT_FALSE(zuro->keywordResultDescText->GetGameObject().ActiveSelf());
    EXPECT_TRUE(zuro->keywordCheckOptAvatarText->GetGameObject().ActiveSelf());
    EXPECT_EQ(zuro->keywordCheckOptAvatarText->text, Utils::AvatarId2SpriteTextLabel("1", true));
    EXPECT_EQ(zuro->keywordCheckOptDescText->text, "烤箱还热");
    // The short remark stands in the middle, and its speaker just before it rather than at the panel's edge.
    const float wordsStart = CenterOf(zuro->keywordCheckOptDescText->GetGameObject()).x -
                             zuro->keywordCheckOptDescText->PreferredWidth() / 2;
    const float before = wordsStart - CenterOf(zuro->keywordCheckOptAvatarText->GetGameObject()).x;
    EXPECT_GT(before, 30) << "beside the words, not over them";
    EXPECT_LT(before, 120);
    EXPECT_FALSE(zuro->keywordCheckOptUnlockText->GetGameObject().ActiveSelf()) << "the unlock line follows the remark";
    RunSeconds(2);
    EXPECT_TRUE(zuro->keywordCheckOptUnlockText->GetGameObject().ActiveSelf());
    EXPECT_NE(zuro->keywordCheckOptUnlockText->text.find("烤箱"), std::string::npos);
    // A plain answer would have gone back by itself long before this.
    RunSeconds(5);
    EXPECT_TRUE(zuro->keywordResultCg->GetGameObject().ActiveSelf()) << "a remark waits to be read";
    Tap(zuro->KeywordResultClickAreaBtn->GetGameObject());
    EXPECT_FALSE(zuro->keywordResultCg->GetGameObject().ActiveSelf());
    EXPECT_EQ(SceneInteractionController::Instance().ExecutionDepth(), 0);

    // Asked again, only the words stand.
    Click(Chip(1));
    RunSeconds(0.7);
    EXPECT_FALSE(zuro->keywordCheckOptAvatarText->GetGameObject().ActiveSelf());
    EXPECT_FALSE(zuro->keywordCheckOptUnlockText->GetGameObject().ActiveSelf());
    // The second time the remark is there at once, in the smaller size, without its speaker and
    // without the line about the lock.
    EXPECT_EQ(zuro->keywordCheckOptDescText->text, "<size=35>烤箱还热</size>");
}

TEST_F(ZuroKeywordTest, APlainAnswerGoesBackToTheQuestionsByItself) {
    // Without the popup the times below belong to the answer alone: it still stands 2.7 s after
    // the Yes and is gone by 3.2 s.
    zuro->keywordData->mainKeywords[0].subKeys[0].good = false;
    Tap(Chip(0));
    Ask(0);
    RunSeconds(2.7);
    EXPECT_TRUE(zuro->keywordResultCg->GetGameObject().ActiveSelf());
    EXPECT_FALSE(zuro->KeywordResultClickAreaBtn->GetGameObject().ActiveSelf()) << "nothing to read, no tap";
    RunSeconds(0.5);
    EXPECT_FALSE(zuro->keywordResultCg->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Marked(0, "Yes"));
    EXPECT_EQ(SceneInteractionController::Instance().ExecutionDepth(), 0);
}

TEST_F(ZuroKeywordTest, AKeywordWithoutTextHidesItsChipAndTheOthersKeepTheirPlaces) {
    // Chip 0 is hidden, but the chips after it do not move up. If they did, a tap on chip 1 would
    // ask the wrong question.
    zuro->keywordData->mainKeywords[0].subKeys[0].subKey = "";
    Tap(Chip(0));
    EXPECT_FALSE(Chip(0).ActiveSelf());
    EXPECT_EQ(ChipText(1), "在烤箱里");
    Click(Chip(1));
    EXPECT_EQ(zuro->subKeyword, 1) << "a chip asks the question of its own place";
}

TEST_F(ZuroKeywordTest, TooLittleStaminaChangesNothing) {
    // The Yes below cannot be paid for, so the panel stays open and the question is neither marked
    // as asked nor counted.
    record().stam.SetValue(0);
    Tap(Chip(0));
    Ask(0);
    RunFrames(2);
    EXPECT_TRUE(zuro->keywordYesNOCg->GetGameObject().ActiveSelf());
    EXPECT_FALSE(zuro->progress->IsAsked(QuestionKey(0, 0)));
    EXPECT_EQ(record().KeywordAskCount, 0);
}

TEST_F(ZuroKeywordTest, TheStorysTextHidesForThePictureAndATapOnThePictureBringsItBack) {
    Tap(At("UIRoot/KeywordPage/KeywordNavigate/KeywordStory"));
    EXPECT_EQ(zuro->storyBGImg->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    Click(zuro->storyHideBtn->GetGameObject());
    EXPECT_FALSE(At("UIRoot/StoryPage/Story").ActiveSelf());
    EXPECT_FALSE(zuro->status->ActiveSelf());
    EXPECT_EQ(zuro->storyBGImg->color, engine::Color::White()) << "the picture in full colour";
    // The picture can be tapped now that the text is hidden. The tap brings back the text, the
    // dimming and the status bar, and makes the picture deaf again.
    Click(zuro->storyBGImg->GetGameObject());
    EXPECT_TRUE(At("UIRoot/StoryPage/Story").ActiveSelf());
    EXPECT_EQ(zuro->storyBGImg->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(zuro->status->ActiveSelf());
    EXPECT_TRUE(zuro->storyKeywordBtn->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(zuro->storyBgBtn->interactable) << "the picture takes taps only while the text is hidden";
}

TEST_F(ZuroKeywordTest, AKeywordOpenedByAnAnswerTypesItselfInOnTheMainList) {
    Tap(Chip(0));
    Ask(1);
    RunFrames(2);
    // The lock is recorded as soon as the Yes is taken. What the player sees comes later: the chip
    // stays a placeholder until the main list is shown again.
    EXPECT_TRUE(zuro->progress->IsOpen("oven")) << "the lock opens with the answer";
    RunSeconds(4);
    Tap(zuro->KeywordResultClickAreaBtn->GetGameObject());
    Click(*zuro->keywordPrevBtn->GetGameObject().Find("Text"));
    // A short look at the main list: it is back, but the new keyword has not been typed in yet.
    RunSeconds(0.35);
    EXPECT_EQ(ChipText(1), "？？？");
    RunSeconds(2);
    EXPECT_EQ(ChipText(1), "烤箱");
    EXPECT_TRUE(zuro->keywordItems[1]->interactable);
    Tap(Chip(1));
    EXPECT_EQ(ChipText(0), "坏了");
}

} // namespace

namespace {

class ZuroJudgementTest : public ZuroKeywordTest {
protected:
    /// Answers the three final questions with the given answer indices and confirms them.
    void AnswerAndJudge(std::vector<int> answers) {
        // A tap also lets a second pass, in which the next question comes up. The third choice
        // leads to the confirmation, which the assertion waits for; if it fails, it leaves this
        // helper but not the test that called it.
        for (const int answer : answers)
            Tap(zuro->questionItems[static_cast<std::size_t>(answer)]->GetGameObject());
        RunSeconds(1);
        ASSERT_TRUE(zuro->questionYesNOCg->GetGameObject().ActiveSelf());
        Click(zuro->questionYesBtn->GetGameObject());
        // The verdict is announced before it is shown.
        RunSeconds(11);
    }
};

TEST_F(ZuroJudgementTest, AWrongJudgementOffersARetryAndARightOneEndsOnTheTruth) {
    Tap(At("UIRoot/KeywordPage/KeywordNavigate/KeywordStory"));
    ASSERT_TRUE(zuro->storyPageCg->GetGameObject().ActiveSelf());
    Tap(At("UIRoot/StoryPage/StoryNavigate/StoryQuestion"));
    EXPECT_EQ(zuro->questionDescText->text, "谁烤的？");
    const int stamina = record().TotalSta();

    // The player has turned the music down; the verdict lowers it and brings it back to where it was.
    music.PlayMusic("Music/谜昼", 0.25f, true, 0, {}).Forget();
    // The second answer is wrong, so the try counts as one failure, however many answers were
    // right.
    AnswerAndJudge({0, 2, 0});
    RunSeconds(3.5);
    EXPECT_NEAR(music.GetTrack("Music/谜昼")->Volume(), 0.25f, 1e-3);
    // A judgement costs 3, whatever its result.
    EXPECT_EQ(record().TotalSta(), stamina - 3);
    EXPECT_EQ(record().StoryQuestionErrorCount, 1);
    EXPECT_TRUE(zuro->finalRetryBtn->GetGameObject().ActiveSelf());
    EXPECT_EQ(SceneInteractionController::Instance().ExecutionDepth(), 0);

    // The retry leads back to the story page, from where the questions are opened again.
    Tap(zuro->finalRetryBtn->GetGameObject());
    Tap(At("UIRoot/StoryPage/StoryNavigate/StoryQuestion"));
    AnswerAndJudge({0, 0, 0});
    EXPECT_TRUE(record().storyInfos.at("1").clear);
    // The truth is not shown by itself after a right judgement; the player has to tap for it.
    Click(zuro->finalSyncBtn->GetGameObject());
    RunFrames(2);
    EXPECT_FALSE(zuro->finalNavigateCg->GetGameObject().ActiveSelf()) << "the ways on wait for the truth to play in";
    RunSeconds(4);
    EXPECT_TRUE(zuro->finalTruthCg->GetGameObject().ActiveSelf());
    EXPECT_TRUE(zuro->finalNavigateCg->GetGameObject().ActiveSelf());
    EXPECT_TRUE(zuro->finalContinueBtn->GetGameObject().ActiveSelf()) << "story 1 is not the last of its chapter";
    EXPECT_EQ(zuro->finalContinueBtn->GetComponentInChildren<engine::Label>(true)->text, "继续");
    EXPECT_EQ(SceneInteractionController::Instance().ExecutionDepth(), 0);
}

} // namespace

namespace {

TEST_F(ZuroPrepareTest, HoldingCtrlPlaysTwiceAsFastUntilLetGoOrLeft) {
    ASSERT_EQ(Prepare(":1"), "");
    zuro->Ready();
    // The key is down for a whole frame before the scale is read, because the keyboard is polled
    // frame by frame.
    Frame({engine::KeyChanged{engine::Key::LeftCtrl, true}});
    RunFrames(1);
    EXPECT_EQ(engine::Time::Scale(), 2.0f);
    Frame({engine::KeyChanged{engine::Key::LeftCtrl, false}});
    RunFrames(1);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);

    // Leaves the puzzle with the key still down. Exit has to put the time scale back, or the next
    // scene would run at double speed.
    Frame({engine::KeyChanged{engine::Key::LeftCtrl, true}});
    zuro->Exit();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    // The keyboard outlives the test: a Ctrl left down would fast-forward the next one.
    Frame({engine::KeyChanged{engine::Key::LeftCtrl, false}});
}

TEST_F(ZuroPrepareTest, TheFastForwardActionHoldsUntilItEndsAndATouchStillWaitsForItsHold) {
    ASSERT_EQ(Prepare(":1"), "");
    zuro->Ready();
    // Started by the action with no key and no finger down. The two frames after it poll the
    // keyboard, which must not end the hold.
    zuro->HandleZuroFastForwardStart();
    RunFrames(2);
    EXPECT_EQ(engine::Time::Scale(), 2.0f) << "the keyboard's poll leaves a pad's hold alone";
    zuro->HandleZuroFastForwardEnd();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);

    // With a finger down, the same action has to wait for the touch's own hold time; otherwise a
    // simple tap would speed up the game.
    Frame({engine::TouchChanged{1, engine::TouchPhase::Began, {10, 10}}});
    zuro->HandleZuroFastForwardStart();
    RunFrames(1);
    EXPECT_EQ(engine::Time::Scale(), 1.0f) << "a tap is not a hold";
    Frame({engine::TouchChanged{1, engine::TouchPhase::Ended, {10, 10}}});
    zuro->HandleZuroFastForwardEnd();
    zuro->Exit();
}

TEST_F(ZuroPrepareTest, ResettingTheKeywordsForgetsTheQuestionsAndLocksOfTheStoryInProgress) {
    // show_depend puts an open lock into the record, and the lines below add an asked question and
    // a keyword still to be revealed, so the reset has something to clear in all three places.
    ASSERT_EQ(Prepare(":1;show_depend"), "");
    zuro->progress->MarkAsked(QuestionKey(0, 1));
    zuro->pendingUnlockedKeywords.insert("烤箱");
    zuro->ResetAllKeywordStatus();
    EXPECT_TRUE(record().KeywordCheckFlag.empty());
    EXPECT_TRUE(record().dependData.empty());
    EXPECT_TRUE(zuro->pendingUnlockedKeywords.empty());
}

} // namespace

namespace {

/// The panels of the puzzle, opened on a story being played.
class ZuroPanelTest : public ZuroKeywordTest {
protected:
    // Goes by way of the story page, since that is where the button to the questions is.
    void OpenQuestions() {
        Tap(At("UIRoot/KeywordPage/KeywordNavigate/KeywordStory"));
        Tap(At("UIRoot/StoryPage/StoryNavigate/StoryQuestion"));
    }
    HintUI& Hints() { return *UI().GetUI<HintUI>("HintDialog"); }
};

TEST_F(ZuroPanelTest, TheDaysFirstHintIsFreeAndTheNextAsksBeforeAnythingIsTaken) {
    OpenQuestions();
    Click(zuro->questionHintBtn->GetGameObject());
    RunSeconds(0.5);
    HintUI& hints = Hints();
    ASSERT_TRUE(hints.IsVisible());
    EXPECT_TRUE(hints.unlockBtn->GetGameObject().ActiveSelf());
    Click(hints.unlockBtn->GetGameObject());
    RunFrames(2);
    // The first hint opens without a dialog and shows the question with its right answer.
    EXPECT_EQ(hints.descText->text, "谁烤的？\n\n<color=#66E1F3>面包师</color>");
    // Bit 0 stands for the first tab. With the second hint opened as well it would be 3.
    EXPECT_EQ(record().storyInfos.at("1").hintShown, 1);

    // Loaded beforehand, so that the test holds the dialog that the next click opens.
    auto& confirm = Load<PopupCommonUI>("Default/YesNoDialog");
    const int pieces = record().piece.Value();
    Click(hints.tabs->TabMappings()[1].toggle->GetGameObject());
    RunFrames(1);
    EXPECT_FALSE(hints.tabs->TabMappings()[0].toggle->IsOn()) << "one tab lit at a time";
    EXPECT_TRUE(hints.unlockBtn->GetGameObject().ActiveSelf());
    Click(hints.unlockBtn->GetGameObject());
    RunSeconds(0.5);
    ASSERT_TRUE(confirm.IsVisible());
    // Says no. The hint bits and the pieces must be as before, and the text of the second hint
    // stays hidden.
    confirm.OnCancelClicked();
    RunSeconds(0.5);
    EXPECT_EQ(record().storyInfos.at("1").hintShown, 1);
    EXPECT_EQ(record().piece.Value(), pieces);
    EXPECT_FALSE(hints.descText->GetGameObject().ActiveSelf());
}

TEST_F(ZuroPanelTest, TheNoteShowsTheCluesAndTheGuideLetsGoWhenThePlayerOpensIt) {
    Tap(Chip(0));
    Ask(0);
    RunSeconds(7); // a good question: its popup plays, then its answer, which goes back by itself

    auto* note = &Load<GoodNoteUI>("GoodNoteDialog");
    // Without a scene controller the guide has no puzzle to point at, so the call has no effect.
    behaviour->CurrentSceneController = nullptr;
    note->BeginGuide(false);
    EXPECT_FALSE(note->GuideModeActive()) << "outside the puzzle there is nothing to guide through";

    behaviour->CurrentSceneController = zuro;
    note->SetUIParameters({"GUIDE", "record"}, false).Forget();
    EXPECT_TRUE(note->GuideModeActive());
    EXPECT_TRUE(note->answerTabToggle->IsOn());
    EXPECT_FALSE(note->cancelButton->GetGameObject().ActiveSelf());
    const engine::Canvas& canvas = *note->GetComponent<engine::Canvas>();
    EXPECT_LT(canvas.sortOrder, 100) << "the guide's lines are drawn over the note";
    // The call goes past the hidden button and still must not produce a result, which would close
    // the note.
    note->OnCancelClicked();
    EXPECT_FALSE(note->InteractResult().has_value()) << "the guide's note cannot be closed";

    // The player's own way of opening the note ends the guide: the canvas goes back to its usual
    // order of 200 and the cancel button returns.
    Click(At("UIRoot/Status/Note"));
    RunSeconds(0.5);
    EXPECT_FALSE(note->GuideModeActive());
    EXPECT_EQ(canvas.sortOrder, 200);
    EXPECT_TRUE(note->IsVisible());
    EXPECT_TRUE(note->cancelButton->GetGameObject().ActiveSelf());
    EXPECT_NE(note->goodDesc->text.find("焦了"), std::string::npos) << note->goodDesc->text;
}

TEST_F(ZuroPanelTest, TheCluesOpenAtTheTopOfAListAsLongAsThemselves) {
    auto& note = Load<GoodNoteUI>("GoodNoteDialog");
    std::string clues;
    for (int i = 0; i < 80; ++i)
        clues += "线索\n";
    note.ShowGoodNote(clues, "");
    RunSeconds(0.5);
    auto& scroll = *note.goodDesc->GetComponentInParent<engine::ScrollRect>(true);
    // Scrolls to the very bottom, where 0 is the bottom and 1 the top, so that the jump back to
    // the top can be seen.
    scroll.SetVerticalNormalizedPosition(0);
    note.ShowSummaryPage();
    RunFrames(2);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1);
    auto& text = *note.goodDesc->GetComponent<engine::RectTransform>();
    // The box is exactly as high as its text needs at this width: lower would cut off clues,
    // higher would let the player scroll into empty space.
    EXPECT_FLOAT_EQ(text.Size().y, note.goodDesc->PreferredHeight(text.Size().x));
}

/// An editor whose save answers as it is told.
class FakeEditor : public IUgcStoryEditor {
public:
    bool writes = false;
    // Counts the calls, those that wrote nothing included.
    int saves = 0;
    engine::Task<bool> SaveCurrentUgcStory(bool) override {
        ++saves;
        co_return writes;
    }
};

TEST_F(ZuroPanelTest, TheStatusBarFollowsTheStaminaAndTellsOfASaveOnlyOnceItWasWritten) {
    auto* bar = At("UIRoot/Status").GetComponent<CommonStatusCommand>();
    record().stam.SetValue(7);
    // No frame has run since the value changed, so the bar hears of it from the record and does
    // not poll.
    EXPECT_EQ(bar->staText->text, "7");
    sounds.clear();
    Click(At("UIRoot/Status/Stamina"));
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), "di1") << "the top-up offer opens with its sound";

    auto& notice = Load<PopupCommonUI>("Default/NotifyDialog");
    FakeEditor editor;
    // The hook points at an object on the stack, so it has to be cleared at the end of the test,
    // before the editor is gone.
    IUgcStoryEditor::Use(&editor);
    sounds.clear();
    // The editor is asked but reports that nothing was written, so there is neither a notice nor a
    // sound. The same call further down succeeds and brings one of each.
    bar->OnSaveBtnClicked();
    RunSeconds(0.5);
    EXPECT_FALSE(notice.IsVisible()) << "nothing was written";
    EXPECT_TRUE(sounds.empty()) << "no sound of success either";
    editor.writes = true;
    bar->OnSaveBtnClicked();
    RunSeconds(0.5);
    EXPECT_EQ(std::ranges::count(sounds, "success3"), 1);
    EXPECT_TRUE(notice.IsVisible());
    EXPECT_EQ(notice.desc->text, "保存完毕");
    EXPECT_EQ(editor.saves, 2);
    IUgcStoryEditor::Use(nullptr);
}

TEST_F(ZuroPanelTest, AGrantThatFillsTheBoxCountsAllItBroughtAndThenOpensTheLid) {
    auto* panel = &Load<ZuroRewardPanelController>("RewardUI");
    const engine::Label& count = *panel->currentQuestionCount->Label();
    engine::AnimationState& box = panel->rewardAnimation->State();
    int highest = 0;
    std::string lidAt;
    // Counts from 6 to 11 with a limit of 8. The number runs past the limit, so that the player
    // sees all that the grant brought.
    panel->Show({6, 11, 8, true, 1, 0.5f, 1});
    RunSeconds(0.5);
    ASSERT_NE(box.GetCurrent(0), nullptr);
    EXPECT_EQ(box.GetCurrent(0)->Animation().name, "待机");
    EXPECT_TRUE(box.GetCurrent(0)->loop);
    // Looks at every frame for at most ten seconds and stops when the panel closes. The highest
    // number is kept along the way, because the final text alone would not show where the count
    // went, and the number at the lid's first frame shows that the count was finished by then.
    for (int frame = 0; frame < 600 && panel->IsShowing(); ++frame) {
        RunSeconds(1.0 / 60);
        highest = std::max(highest, std::stoi(count.text));
        if (lidAt.empty() && box.GetCurrent(0) && box.GetCurrent(0)->Animation().name == "开盖")
            lidAt = count.text;
    }
    EXPECT_EQ(highest, 11);
    EXPECT_EQ(lidAt, "11") << "the lid opens once the count is done";
    EXPECT_EQ(panel->maxQuestionCount->text, "8");
}

TEST_F(ZuroPanelTest, ANewRewardShowDuringTheFadeOutOfTheLastKeepsThePanel) {
    auto* panel = &Load<ZuroRewardPanelController>("RewardUI");
    int completed = 0;
    panel->Show({0, 1, 8, false, 0.1f, 0.1f, 1}, [&completed] { ++completed; });
    // Fade-in, a count of at least a second, the pause, the toast: the fade-out has begun.
    RunSeconds(2.5);
    EXPECT_EQ(completed, 1);
    // Starts while the first show is still fading out. That fade would end by switching the panel
    // off, so the new show has to stop it.
    panel->Show({1, 2, 8, false, 0.1f, 5, 1}, [&completed] { ++completed; });
    RunSeconds(1.5);
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf()) << "the old fade-out must not switch the new show off";
    EXPECT_EQ(panel->currentQuestionCount->Label()->text, "2");

    // Cuts the second show short, whose caller is told at once. That makes 2: the first and the
    // second, while the third is still running.
    panel->Show({2, 3, 8, false, 0.1f, 5, 1}, [&completed] { ++completed; });
    EXPECT_EQ(completed, 2) << "an interrupted show still tells its caller, once";
}

} // namespace
