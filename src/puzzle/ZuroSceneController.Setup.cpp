/*
 * Takes a puzzle scene from a load argument or a handed-over puzzle to its first page, and closes
 * it again. Prepare builds the answer items, then lets one of two sources fill the run's shared
 * fields: storyID, runKind, flowData, keywordData, progress and isday. Load options, texts,
 * pictures and the night look come after that, because they read those fields. Ready counts on a
 * finished Prepare: it shows the story page, starts the music and launches the opening. Exit
 * switches fast-forward off, unbinds its input and disposes of the handed puzzle.
 */
#include "puzzle/ZuroSceneController.h"

#include "core/EventBus/EventBus.h"
#include "core/EventBus/Events/GameEvents.h"
#include "core/TemplateLoading.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalDB.h"
#include "state/GlobalData.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"
#include "state/Ugc/PersistentUgcInfo.h"
#include "story/input/QKInputManager.h"
#include "story/services/QKCommonSettingsService.h"
#include "ui/UIBlurredBackdropEffect.h"

#include "engine/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Loader.h"
#include "engine/assets/Theme.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"
#include "novel/services/ServiceContainer.h"

#include "puzzle/ZuroLocale.h"
#include "state/SheetConfig/ChapterConfig.h"

#include <charconv>
#include <fmt/format.h>
#include <stdexcept>
#include <utility>

using namespace std::chrono_literals;

namespace {

// Without a GlobalBehavior the argument is an empty string, so Prepare can parse the result
// without a null check.
std::string LoadArgument() {
    const GlobalBehavior* root = GlobalBehavior::Instance();
    return root ? root->LoadArg.GetOriginalInput() : std::string();
}

// A missing container or a missing service reads the same as a setting that is off, so
// applyLoadOptions then opens locks only for showDepend.
bool CleanedDependSetting() {
    novel::ServiceContainer* services = novel::ServiceContainer::Current();
    const auto* settings = services ? services->TryGet<QKCommonSettingsService>() : nullptr;
    return settings && settings->CleanedDepend;
}

} // namespace

// Does nothing when there is no container or no input manager, so callers need no check of their
// own.
void ZuroSceneController::EnableActionMap(const std::string& name, bool enabled) {
    if (auto* services = novel::ServiceContainer::Current())
        if (auto* input = services->TryGet<QKInputManager>())
            input->SetActionMapEnabled(name, enabled);
}

// Failures leave as exceptions: missing tables, a bad template, an unknown story or an unplayable
// puzzle. One of the two prepare methods must have set flowData, keywordData and progress before
// the second half runs, which uses them without null checks.
engine::Task<> ZuroSceneController::Prepare() {
    templateLoader = Utils::CreateResourceLoader("Templates");
    const std::string loadArg = LoadArgument();
    GlobalDB* db = GlobalDB::Instance();
    GlobalData* record = GlobalData::Instance();
    if (!db || !record)
        throw std::runtime_error("Zuro: the tables or the progress record are not loaded");
    // The layout touches widgets only; done first, a broken template fails before the story in progress is touched.
    engine::Log::Info("[ZuroPrepare] UIRefOverwrite 开始");
    co_await UIRefOverwrite();
    engine::Log::Info("[ZuroPrepare] UIRefOverwrite 完成，加载故事真相图");
    // A valid handed puzzle wins over the load argument: the story id in the argument is then not
    // looked at, though the argument's load options still apply further down.
    const UgcDataToPlay& handed = TmpData::Instance().ugcDataToPlay;
    if (handed.IsValid)
        preparePlayerMadeRun(handed, *record);
    else
        prepareBuiltInRun(*db, *record, CmdOptParser(loadArg).GetDefaultArg());
    currentStageConsumedSta = 0;
    finalAdRewardStaAmount = 0;
    // Raised only once the source is settled, since the event carries the story's id and whether
    // the run is player-made.
    EventBus::Global().Raise(StartZuroEvent(storyID, runKind == ZuroRunKind::PlayerMade));
    EnableActionMap("Novel", false);
    EnableActionMap("UI", true);
    EnableActionMap("Stage", true);

    // Three slots, each starting at -1, a value no answer can have because the items are numbered
    // 0 to 7.
    questionSelection.assign(3, -1);
    playerChoices.assign(3, "");
    // One entry for each question of this puzzle, so it can be sized only after flowData is set.
    lastConfirmedQuestionChoices.assign(flowData->questions.size(), "");
    // Has to follow the choice of the run: the options may open locks through keywordData and
    // progress, and they look up the story by storyID.
    applyLoadOptions(ReadLoadOptions(loadArg));

    if (runKind == ZuroRunKind::BuiltIn) {
        // Without the chapter table the title is built from no chapter and index -1.
        const auto place = db->ChaptersData ? db->ChaptersData->GetChapterAndInd(storyID)
                                            : std::pair<std::optional<std::string>, int>{std::nullopt, -1};
        titleText->SetText(StoryTitleText(place.first, place.second, flowData->title.value_or("")));
    } else {
        titleText->SetText(flowData->title.value_or(""));
    }
    storyText->SetText("");
    finalTruthDescText->SetText(flowData->truth.value_or(""));
    truthTitleText->SetText(flowData->title.value_or(""));
    // fmt::runtime leaves the check of the pattern until now, so a pattern that does not fit its
    // one argument throws here and ends Prepare.
    questionYesNoCostText->SetText(fmt::format(fmt::runtime(UIStrings::确认判定消费), GlobalDB::QuestionCost));
    Show(*questionYesNoCostText, !nonPersistent);
    // In a player-made run this sets only the truth's heading; the pictures themselves come from
    // loadPlayerMadePictures below.
    loadPictures();
    // A player's own picture may not fill the page; a blurred copy of it fills the rest.
    SetStoryBlurBackdropEnabled(runKind == ZuroRunKind::PlayerMade);
    if (runKind == ZuroRunKind::PlayerMade)
        loadPlayerMadePictures(handed);
    // The night look rewrites the names of sprites already in place, so it comes after the
    // pictures are chosen.
    if (!isday)
        applyNightLook();
    Show(*nonStoryBGImg, false);
    co_return;
}

// The story is looked up before a field is written, so an unknown id throws and leaves the earlier
// values as they were.
void ZuroSceneController::prepareBuiltInRun(GlobalDB& db, GlobalData& record, const std::optional<std::string>& id) {
    const std::optional<BuiltInPuzzle> puzzle = FindBuiltInPuzzle(db, id);
    if (!puzzle)
        throw std::runtime_error(fmt::format("Zuro: no story '{}' in the content tables", id.value_or("")));
    engine::Log::Info("[ZuroPrepare] story {}", *id);
    storyID = *id;
    // Clears what an earlier player-made run may have left, here and in LastActiveUgcKey below, so
    // that the two kinds of run do not mix.
    ugcInfo.reset();
    runKind = ZuroRunKind::BuiltIn;
    nonPersistent = false;
    flowData = puzzle->flow;
    keywordData = puzzle->keywords;
    TmpData::Instance().LastActiveUgcKey.reset();
    Show(*stopDebugBtn, false);
    statusUgcBtnGroup->SetActive(false);
    // The record is saved only when BeginBuiltInRun returns true.
    if (BeginBuiltInRun(record, storyID))
        GlobalData::Save(false);
    progress = std::make_unique<BuiltInProgress>();
    isday = IsDayChapter(db.ChaptersData ? db.ChaptersData->GetChapterAndInd(storyID).first : std::nullopt);
}

// The checks come first and throw before ugcInfo, storyID or runKind change. The record is only
// read here, for the player's UID.
void ZuroSceneController::preparePlayerMadeRun(const UgcDataToPlay& handed, const GlobalData& record) {
    const std::shared_ptr<PersistentUgcInfo>& puzzle = handed.Content;
    if (!puzzle || !puzzle->storyFlowData || !puzzle->storyKeywordData)
        throw std::runtime_error("Zuro: the handed puzzle has no story or keywords");
    // The workshop checks a puzzle before it hands it over; this also keeps any other way in from starting a run
    // that costs stamina and can never be won.
    if (const auto fault = CheckPlayablePuzzle(*puzzle->storyFlowData))
        throw std::runtime_error(fmt::format("Zuro: {}", *fault));
    engine::Log::Info("[ZuroPrepare] player-made puzzle {}", puzzle->Key.value_or(""));
    ugcInfo = puzzle;
    // A puzzle without a key gets an empty storyID; applyLoadOptions does not look up a
    // player-made run by it.
    storyID = puzzle->Key.value_or("");
    runKind = ZuroRunKind::PlayerMade;
    const GlobalBehavior* root = GlobalBehavior::Instance();
    const SceneLoadMode mode = root ? root->SceneMode : SceneLoadMode::None;
    const std::optional<std::string> author =
        puzzle->storyAuthorInfo ? puzzle->storyAuthorInfo->UID : std::optional<std::string>();
    // Decided from the kind of run, the scene mode, the author's UID and the player's UID. A
    // puzzle without author data passes no UID. Prepare hides the question cost when the result is
    // true.
    nonPersistent = IsNonPersistentUgcRun(runKind, mode, author, record.PlayerInfo.UID);

    TmpData& tmp = TmpData::Instance();
    // The scene the puzzle came from decides the stop button and a default mode. A mode already
    // stored is kept: coming from UgcTest, an empty mode becomes "Day", but a stored "Night" stays
    // "Night".
    switch (handed.DataSourceScene) {
    case SceneLoadMode::Ugc:
    case SceneLoadMode::MobileUgc:
        if (!tmp.LastActiveUgcMode)
            tmp.LastActiveUgcMode = "Night";
        Show(*stopDebugBtn, false);
        break;
    case SceneLoadMode::UgcTest:
        if (!tmp.LastActiveUgcMode)
            tmp.LastActiveUgcMode = "Day";
        Show(*stopDebugBtn, true);
        break;
    default: break;
    }
    // Plain pointers into the puzzle. ugcInfo, set above, shares its ownership, so they stay valid
    // after Exit disposes of the handed data.
    flowData = puzzle->storyFlowData.get();
    keywordData = puzzle->storyKeywordData.get();
    // Works on TmpData, where the built-in run has a progress type of its own.
    progress = std::make_unique<PlayerMadeProgress>(tmp);
    isday = flowData->IsDay();
}

void ZuroSceneController::loadPictures() {
    // Leaves the image untouched when the catalogue lacks the name, so a later call replaces an
    // earlier picture only if it has something to show.
    const auto show = [](engine::Image& image, std::string name) {
        // A puzzle without its own picture keeps the plain backdrop.
        if (engine::Catalogue::Instance().Contains(name))
            image.sprite.name = std::move(name);
    };
    if (runKind == ZuroRunKind::BuiltIn) {
        const std::string id = flowData->id.value_or(storyID);
        show(*storyBGImg, "Stage/BG/" + id);
        show(*nonStoryBGImg, "Stage/BG/" + id);
        int number = 0;
        // Reads the leading digits of the id and stops at the first other character. An id of "7"
        // gives Stage/Truth/07_truth and "12a" gives 12_truth; an id with no leading digit leaves
        // 0 and asks for 00_truth.
        std::from_chars(id.data(), id.data() + id.size(), number);
        show(*finalTruthImg, fmt::format("Stage/Truth/{:02}_truth", number));
    }
    // The truth's heading is lettered per locale; the source locale is Chinese.
    const std::string locale = CurrentLocale().empty() ? "zh-CN" : CurrentLocale();
    // The general heading goes in first and the locale's own replaces it if the catalogue has one,
    // so a locale without lettering still gets the general heading.
    show(*finalTruthDecoText, "Stage/故事真相");
    show(*finalTruthDecoText, "Stage/故事真相_" + locale);
}

// Each picture falls back by itself: a puzzle may bring a background but no truth picture. The
// fallback background depends on isday, so preparePlayerMadeRun must have run.
void ZuroSceneController::loadPlayerMadePictures(const UgcDataToPlay& handed) {
    const auto show = [](engine::Image& image, const std::shared_ptr<const engine::Sprite>& own, const char* fallback) {
        if (own)
            image.SetSprite(own);
        else
            image.sprite.name = fallback;
    };
    const char* background = isday ? "Stage/BG/bgugcyellow" : "Stage/BG/bgugcblue";
    show(*storyBGImg, handed.BackgroundSprite, background);
    show(*nonStoryBGImg, handed.BackgroundSprite, background);
    show(*finalTruthImg, handed.TruthSprite, "Stage/Truth/默认结局画面");
}

// Builds the answer items for the current locale. It runs before a puzzle is chosen, so nothing
// here may read flowData.
engine::Task<> ZuroSceneController::UIRefOverwrite() {
    // Both flags must be set before the template is picked: one chooses between grid and column,
    // the other later sets the typing speed of the story.
    const ZuroLocaleLayout layout = LayoutForLocale(CurrentLocale());
    isCJKLocale = layout.cjk;
    useQuestionListLayout = layout.questionListLayout;
    engine::RectTransform* grid = &element<engine::RectTransform>("QuestionPage/Question/Questions/QuestionList");
    engine::RectTransform* column =
        &element<engine::RectTransform>("QuestionPage/Question/Questions/QuestionLatinList");
    const char* templateName = useQuestionListLayout ? "QuestionItemLatinTemplate" : "QuestionItemTemplate";
    questionItemTemplateObj = co_await templateLoader->LoadOrErr(templateName, this);

    // Made again on a second set-up, in the layout of the locale then.
    for (const auto& item : questionItems)
        if (item)
            engine::Destroy(item->GetGameObject());
    // The items were destroyed just above, so the pointers to them and the click bindings are
    // dropped together.
    questionItems.clear();
    questionItemBindings.clear();
    grid->GetGameObject().SetActive(!useQuestionListLayout);
    column->GetGameObject().SetActive(useQuestionListLayout);
    questionListTrans = useQuestionListLayout ? column : grid;
    // Keeps where the chosen list stands at rest, taken before this set-up adds items to it.
    questionListRest = questionListTrans->localPosition;
    const std::string file = fmt::format("Templates/{}.xml", templateName);
    // The number is fixed at eight, whatever the puzzle, which is not known yet.
    for (int j = 0; j < 8; ++j) {
        engine::GameObject& made =
            engine::Loader::InstantiateText(questionItemTemplateObj, file, &questionListTrans->GetGameObject());
        auto* item = made.GetComponent<QuestionItemBehavior>();
        // A template lacking either component fails here with its file name, before the item is
        // used.
        if (!item || !item->GetComponent<engine::Button>())
            throw std::runtime_error(fmt::format("{}: the answer needs a QuestionItemBehavior and a Button", file));
        made.SetName(fmt::format("Answer{}", j));
        item->Init();
        questionItems.emplace_back(item);
        // The index is copied into the handler, so the item named Answer3 reports 3 however far
        // the loop has gone on.
        questionItemBindings.push_back(
            item->QuestionButton()->onClick.Listen([this, j] { onQuestionItemClicked(j); }, this));
    }
}

// Both the backdrop object and the blur effect are optional; whichever is present is switched.
void ZuroSceneController::SetStoryBlurBackdropEnabled(bool enabled) {
    if (storyBlurBgObj)
        storyBlurBgObj->SetActive(enabled);
    if (auto* blur = storyBGImg->GetComponent<UIBlurredBackdropEffect>()) {
        blur->SetEnabled(enabled);
        blur->SetRuntimeActive(enabled);
    }
}

// Before Prepare has made a progress there is nothing to reset, so the call only logs a warning.
void ZuroSceneController::ResetAllKeywordStatus() {
    if (!progress) {
        engine::Log::Warning("unlockData为空，无法重置");
        return;
    }
    // Only the run's own stores: a player-made run leaves the built-in story in progress alone.
    progress->ForgetAsked();
    progress->ForgetOpened();
    pendingUnlockedKeywords.clear();
    if (runKind == ZuroRunKind::BuiltIn)
        GlobalData::Save(false);
    engine::Log::Info("已重置所有关键词提问状态");
}

// Swaps day names for night names inside each sprite name, so "panel_day_big" becomes
// "panel_night_big". The ends_with test matters for the last pair, whose night name contains its
// day name: without it a second pass would turn story_shade_night into story_shade_night_night.
void ZuroSceneController::applyNightLook() {
    const engine::Theme& theme = engine::Theme::Instance();
    for (engine::Image* image : uiRoot->GetComponentsInChildren<engine::Image>(true)) {
        std::string& name = image->sprite.name;
        for (const auto& [day, night] : {std::pair<std::string_view, std::string_view>{"panel_day", "panel_night"},
                                         {"window_day", "window_night"},
                                         {"UI/Marks/story_shade", "UI/Marks/story_shade_night"}})
            if (const auto at = name.find(day); at != std::string::npos && !name.ends_with(night))
                name.replace(at, day.size(), night);
    }
    // A colour the theme does not define leaves the widget's present colour alone.
    if (const auto shade = theme.FindColor("NightGround"))
        element<engine::Image>("NonStoryBG/Shade").color = shade->WithAlpha(0.8f);
    if (const auto light = theme.FindColor("NightLight"))
        titleText->color = *light;
}

void ZuroSceneController::applyLoadOptions(const ZuroLoadOptions& options) {
    GlobalData& record = *GlobalData::Instance();
    if (options.resetKeyword) {
        record.KeywordCheckFlag.clear();
        TmpData::Instance().UgcKeywordCheckFlag.clear();
    }
    // A player-made puzzle has no record among the stories, whatever its key says.
    StoryInfo* story = runKind == ZuroRunKind::BuiltIn ? FindIn(record.storyInfos, storyID) : nullptr;
    // Done before the test for opening locks, so a clear set by the option already counts there.
    if (options.clear && story) {
        story->clear = *options.clear;
        GlobalData::Save(false);
    }
    // A player who has chosen so sees every keyword of a cleared story unlocked.
    if (options.showDepend || (story && story->clear && CleanedDependSetting()))
        OpenEveryLock(*keywordData, *progress);
    // Only stored here; Ready reads it to choose between the played opening and the story already
    // read.
    skipRead = options.skipRead;
    // hideUI has to stay set, because the later steps that bring back the status or the navigation
    // bar test it first.
    if (options.noUi) {
        hideUI = true;
        status->SetActive(false);
        Show(*storyNavigateCg, false);
    }
}

// Sets each page's visibility outright, so the scene starts on the story page whatever state the
// layout was in.
void ZuroSceneController::Ready() {
    BindZuroFastForwardInput();
    Show(*storyPageCg, true);
    Show(*keywordPageCg, false);
    Show(*questionPageCg, false);
    Show(*finalPageCg, false);
    Show(*storyNavigateCg, false);
    Show(*questionYesNOCg, false);
    // Drawn once and used for both choices below, so falling back to the usual piece does not draw
    // from the picker a second time.
    const int pick = bgmIdRandomPicker.PickOne();
    bgm = ChooseZuroBgm(flowData ? flowData->extArg : std::nullopt, isday, pick);
    // A puzzle's own text names the music: only a piece of the catalogue is ever played.
    if (!engine::Catalogue::Instance().Contains(GlobalBehavior::SoundAsset("Audio/Music/", bgm))) {
        engine::Log::Warning("[Zuro] no music '{}', playing the usual piece", bgm);
        bgm = ChooseZuroBgm(std::nullopt, isday, pick);
    }
    if (GlobalBehavior* root = GlobalBehavior::Instance())
        root->PlayBGM(bgm, 2.0f, true);
    onPageChanged(ZuroScenePage::Story);
    (skipRead ? SkipToStoryReadState() : ShowStoryAtStart()).Forget();
    // Reached while the opening is still running, since Forget launches it without waiting for its
    // end.
    isTouchZuroFastForwardEnabled = true;
}

// Fast-forward is switched off and reset before its input is unbound, and the base class closes
// the scene last.
void ZuroSceneController::Exit() {
    isTouchZuroFastForwardEnabled = false;
    resetFastForward();
    UnbindZuroFastForwardInput();
    TmpData::Instance().ugcDataToPlay.Dispose();
    SceneControllerBase::Exit();
}
