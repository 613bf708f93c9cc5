#include "puzzle/ZuroSceneController.h"

#include "state/GlobalBehavior.h"
#include "state/GlobalDB.h"
#include "state/GlobalData.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"

#include "engine/Log.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

#include <fmt/format.h>
#include <stdexcept>

namespace {

std::string LoadArgument() {
    const GlobalBehavior* root = GlobalBehavior::Instance();
    return root ? root->LoadArg.GetOriginalInput() : std::string();
}

void Show(engine::Component& component, bool shown) {
    component.GetGameObject().SetActive(shown);
}

} // namespace

engine::Task<> ZuroSceneController::Prepare() {
    const std::string loadArg = LoadArgument();
    const std::optional<std::string> id = CmdOptParser(loadArg).GetDefaultArg();
    if (TmpData::Instance().ugcDataToPlay.IsValid)
        throw std::runtime_error("Zuro: a player-made puzzle is handed over, and none can be played here yet");
    GlobalDB* db = GlobalDB::Instance();
    GlobalData* record = GlobalData::Instance();
    const std::optional<BuiltInPuzzle> puzzle = db && record ? FindBuiltInPuzzle(*db, id) : std::nullopt;
    if (!puzzle)
        throw std::runtime_error(fmt::format("Zuro: no story '{}' in the content tables", id.value_or("")));

    engine::Log::Info("[ZuroPrepare] story {}", *id);
    storyID = *id;
    runKind = ZuroRunKind::BuiltIn;
    nonPersistent = false;
    flowData = puzzle->flow;
    keywordData = puzzle->keywords;
    currentStageConsumedSta = 0;
    finalAdRewardStaAmount = 0;
    TmpData::Instance().LastActiveUgcKey.reset();
    Show(*stopDebugBtn, false);
    statusUgcBtnGroup->SetActive(false);
    if (BeginBuiltInRun(*record, storyID))
        GlobalData::Save(false);
    progress = std::make_unique<BuiltInProgress>();
    isday = IsDayChapter(db->ChaptersData ? db->ChaptersData->GetChapterAndInd(storyID).first : std::nullopt);

    questionSelection.assign(3, -1);
    playerChoices.assign(3, "");
    lastConfirmedQuestionChoices.assign(flowData->questions.size(), "");
    applyLoadOptions(ReadLoadOptions(loadArg));

    titleText->SetText(flowData->title.value_or(""));
    storyText->SetText(flowData->story);
    finalTruthDescText->SetText(flowData->truth.value_or(""));
    truthTitleText->SetText(flowData->title.value_or(""));
    questionYesNoCostText->SetText(fmt::format(fmt::runtime(UIStrings::确认判定消费), GlobalDB::QuestionCost));
    Show(*questionYesNoCostText, !nonPersistent);
    Show(*nonStoryBGImg, false);
    co_return;
}

void ZuroSceneController::applyLoadOptions(const ZuroLoadOptions& options) {
    GlobalData& record = *GlobalData::Instance();
    if (options.resetKeyword) {
        record.KeywordCheckFlag.clear();
        TmpData::Instance().UgcKeywordCheckFlag.clear();
    }
    if (options.clear)
        if (StoryInfo* story = FindIn(record.storyInfos, storyID)) {
            story->clear = *options.clear;
            GlobalData::Save(false);
        }
    if (options.showDepend)
        OpenEveryLock(*keywordData, *progress);
    if (options.noUi) {
        hideUI = true;
        status->SetActive(false);
        Show(*storyNavigateCg, false);
    }
}

void ZuroSceneController::Ready() {
    Show(*storyPageCg, true);
    Show(*keywordPageCg, false);
    Show(*questionPageCg, false);
    Show(*finalPageCg, false);
    Show(*storyNavigateCg, false);
    Show(*questionYesNOCg, false);
    const int pick = engine::Clocks::Random().Value() < 0.7f ? 0 : 1;
    bgm = ChooseZuroBgm(flowData ? flowData->extArg : std::nullopt, isday, pick);
    onPageChanged(ZuroScenePage::Story);
    ShowStoryAtStart().Forget();
    isTouchZuroFastForwardEnabled = true;
}

engine::Task<> ZuroSceneController::ShowStoryAtStart() {
    titleText->GetGameObject().SetActive(true);
    co_await engine::NextFrame();
    showNavigation(*storyNavigateCg);
}

void ZuroSceneController::showNavigation(engine::CanvasGroup& navigation) {
    if (hideUI)
        return;
    navigation.alpha = 1;
    navigation.interactable = true;
    navigation.GetGameObject().SetActive(true);
}

void ZuroSceneController::Exit() {
    isTouchZuroFastForwardEnabled = false;
    resetFastForward();
    TmpData::Instance().ugcDataToPlay.Dispose();
    SceneControllerBase::Exit();
}
