#include "puzzle/ZuroSceneController.h"

#include "puzzle/HintUI.h"
#include "puzzle/ZuroExit.h"
#include "puzzle/ZuroJudgement.h"
#include "puzzle/ZuroNote.h"
#include "puzzle/ZuroPanels.h"
#include "puzzle/ZuroRewardPanelController.h"
#include "puzzle/ZuroRewards.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalDB.h"
#include "state/GlobalData.h"
#include "state/InventoryGrowthService.h"
#include "state/RewardAds.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"
#include "ui/SceneInteractionController.h"
#include "ui/SoundCue.h"

#include "engine/Clock.h"
#include "engine/scene/GameObject.h"

#include <fmt/format.h>

namespace {

void Show(engine::Component& component, bool shown) {
    component.GetGameObject().SetActive(shown);
}

void SetButtonText(engine::Button& button, const std::string& text) {
    if (auto* label = button.GetComponentInChildren<engine::Label>(true))
        label->SetText(text);
}

} // namespace

void ZuroSceneController::showQuestionFromStory() {
    Show(*storyPageCg, false);
    showQuestionPage(0);
}

void ZuroSceneController::showQuestionPage(int index) {
    onPageChanged(ZuroScenePage::Question);
    const StoryQuestion& question = flowData->questions.at(static_cast<std::size_t>(index));
    questionIndex = index;
    Show(*questionPageCg, true);
    Show(*nonStoryBGImg, true);
    showPanel(*questionYesNOCg, false);
    showPanel(*questionCg, true);
    Show(*questionPrevBtn, index > 0);
    Show(*questionStoryBtn, index == 0);
    showNavigation(*questionNavigateCg);
    const std::string text = question.question.value_or("");
    questionDescText->SetText(runKind == ZuroRunKind::BuiltIn ? text : fmt::format("Q{}.{}", index + 1, text));

    const std::vector<std::string> answers = question.answers.value_or(std::vector<std::string>{});
    for (std::size_t j = 0; j < questionItems.size(); ++j) {
        engine::Button& item = *questionItems[j];
        const bool shown = j < answers.size() && !answers[j].empty();
        Show(item, shown);
        if (shown)
            SetButtonText(item, answers[j]);
    }
    // Every child is moved to the end once at random, the hidden ones too; only the order on screen changes.
    engine::GameObject& list = questionListTrans->GetGameObject();
    const int count = static_cast<int>(list.Children().size());
    for (int i = 0; i < count; ++i) {
        const auto pick = static_cast<std::size_t>(engine::Clocks::Random().Range(0, count));
        list.Children().at(pick)->SetAsLastSibling();
    }
}

void ZuroSceneController::onQuestionItemClicked(int ind) {
    const auto& answers = flowData->questions.at(static_cast<std::size_t>(questionIndex)).answers;
    questionSelection.at(static_cast<std::size_t>(questionIndex)) = ind;
    playerChoices.at(static_cast<std::size_t>(questionIndex)) = answers->at(static_cast<std::size_t>(ind));
    if (questionIndex + 1 != static_cast<int>(flowData->questions.size()))
        showQuestionPage(questionIndex + 1);
    else
        showQuestionFinalYesNo();
}

void ZuroSceneController::onQuestionPrevBtnClicked() {
    showQuestionPage(questionIndex - 1);
}

void ZuroSceneController::showQuestionFinalYesNo() {
    showPanel(*questionNavigateCg, false);
    showPanel(*questionCg, false);
    lastConfirmedQuestionChoices.resize(flowData->questions.size());
    for (std::size_t i = 0; i < lastConfirmedQuestionChoices.size() && i < playerChoices.size(); ++i)
        lastConfirmedQuestionChoices[i] = playerChoices[i];
    const std::vector<engine::GameObject*> rows = questionAndAnswerList->GetGameObject().Children();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool shown = i < flowData->questions.size();
        rows[i]->SetActive(shown);
        if (!shown)
            continue;
        rows[i]->Find("Question")->GetComponent<engine::Label>()->SetText(flowData->questions[i].question.value_or(""));
        rows[i]->Find("Answer")->GetComponent<engine::Label>()->SetText(playerChoices.at(i));
    }
    showPanel(*questionYesNOCg, true);
    Show(*questionYesBtn, true);
    Show(*questionNoBtn, true);
}

engine::Task<> ZuroSceneController::onQuestionNoBtnClickedAsync() {
    showPanel(*questionYesNOCg, false);
    showQuestionPage(0);
    co_return;
}

engine::Task<> ZuroSceneController::showFinalPage() {
    onPageChanged(ZuroScenePage::Final);
    GlobalData& record = *GlobalData::Instance();
    if (!nonPersistent && !co_await TryConsumeSta(GlobalDB::QuestionCost))
        co_return;
    InventoryGrowthService* growth = InventoryGrowthService::Instance();
    const JudgementOutcome outcome =
        ApplyJudgement({record, *progress, runKind == ZuroRunKind::BuiltIn, nonPersistent,
                        GlobalBehavior::Instance() && GlobalBehavior::Instance()->SceneMode == SceneLoadMode::UgcTest,
                        storyID, keywordData, growth, TmpData::Instance().VenueDebugMode},
                       flowData->questions, questionSelection);

    showPanel(*questionYesNOCg, false);
    Show(*questionPageCg, false);
    Show(*finalPageCg, true);
    showPanel(*finalCg, true);
    showPanel(*finalTruthCg, false);
    showPanel(*finalNavigateCg, false);
    for (auto* button : {&finalContinueBtn, &finalAdRewardBtn, &finalTitleBtn, &finalHintBtn, &finalRetryBtn})
        Show(**button, false);
    Show(*finalQuestionText, false);
    Show(*finalDescText, true);
    ShowAnimatedMark(*finalResultCorrect, outcome.answers.clear);
    ShowAnimatedMark(*finalResultWrong, !outcome.answers.clear);

    if (!outcome.answers.clear) {
        const bool showCount = growth && growth->ShouldShowWrongAnswerCount();
        finalDescText->SetText(showCount ? fmt::format(fmt::runtime(UIStrings::回答不正确), outcome.answers.wrongCount)
                                         : UIStrings::回答不正确无提示);
        Show(*finalHintBtn, true);
        Show(*finalRetryBtn, true);
        showNavigation(*finalNavigateCg);
        co_return;
    }

    finalDescText->SetText(outcome.clearText);
    SetupFinalAdRewardButton(outcome.firstClear);
    if (outcome.smallPieces > 0)
        Utils::ShowRewardAnimation(outcome.smallPieces, 1, 0.5f, 1, true).Forget();
    if (outcome.save)
        GlobalData::Save(true);
    finalSyncBtn->GetGameObject().Parent()->SetActive(true);
    co_await SceneInteractionController::Instance().AllowInput(
        [this]() -> engine::Task<> { co_await finalSyncBtn->WaitForClick(); });
    co_await ShowFinalTruthFromStory();
}

engine::Task<> ZuroSceneController::ShowFinalTruthFromStory() {
    onPageChanged(ZuroScenePage::Final);
    Show(*storyPageCg, false);
    Show(*finalPageCg, true);
    Show(*nonStoryBGImg, true);
    showPanel(*finalCg, false);
    showPanel(*finalTruthCg, true);
    Show(*finalAdRewardBtn, finalAdRewardStaAmount > 0);
    const SceneLoadMode mode = GlobalBehavior::Instance() ? GlobalBehavior::Instance()->SceneMode : SceneLoadMode::None;
    const GlobalDB* db = GlobalDB::Instance();
    const TruthPageButtons buttons =
        ChooseTruthPageButtons(mode, db && db->ChaptersData ? &*db->ChaptersData : nullptr, storyID);
    Show(*finalContinueBtn, buttons.continueLabel.has_value());
    if (buttons.continueLabel)
        SetButtonText(*finalContinueBtn, *buttons.continueLabel);
    Show(*finalTitleBtn, buttons.titleLabel.has_value());
    if (buttons.titleLabel)
        SetButtonText(*finalTitleBtn, *buttons.titleLabel);
    Show(*finalHintBtn, false);
    Show(*finalRetryBtn, false);
    showNavigation(*finalNavigateCg);
    co_return;
}

void ZuroSceneController::ShowStoryPageWithFade() {
    Show(*keywordPageCg, false);
    Show(*questionPageCg, false);
    returnToStoryFromFinalPage();
}

void ZuroSceneController::returnToStoryFromFinalPage() {
    Show(*finalPageCg, false);
    Show(*nonStoryBGImg, false);
    Show(*storyPageCg, true);
    onPageChanged(ZuroScenePage::Story);
    showNavigation(*storyNavigateCg);
}

void ZuroSceneController::onFinalContinueBtnClicked() {
    leave(static_cast<int>(ZuroExitButton::Continue));
}
void ZuroSceneController::onFinalTitleBtnClicked() {
    leave(static_cast<int>(ZuroExitButton::Title));
}

void ZuroSceneController::leave(int button) {
    GlobalBehavior* root = GlobalBehavior::Instance();
    if (!root)
        return;
    showPanel(*finalNavigateCg, false);
    const GlobalDB* db = GlobalDB::Instance();
    const bool complete =
        IsStoryChapterComplete(*GlobalData::Instance(), db && db->ChaptersData ? &*db->ChaptersData : nullptr, storyID);
    std::optional<ZuroSceneLoad> load =
        ZuroExitLoad(static_cast<ZuroExitButton>(button), root->SceneMode, storyID, complete);
    // The story selection opens from the title until it can open over the puzzle.
    if (!load)
        load = ZuroExitLoad(ZuroExitButton::Title, root->SceneMode, storyID, true);
    root->LoadSceneAndRunScenario(load->sceneName, load->mode, load->loadArg.value_or(""));
}

void ZuroSceneController::onHintBtnClicked() {
    SoundCue::Play("点击气泡");
    showHints().Forget();
}

engine::Task<> ZuroSceneController::showHints() {
    HintUI* hints = co_await GetOrLoadPanel<HintUI>("HintDialog", true);
    if (!hints)
        co_return;
    hints->Setup(storyID, runKind == ZuroRunKind::PlayerMade ? std::optional(flowData->questions) : std::nullopt);
    hints->Show();
}

std::string ZuroSceneController::GetGoodString() const {
    return keywordData && progress ? ::GetGoodString(*keywordData, *progress)
                                   : std::string(UIStrings::暂未发现关键线索);
}

std::string ZuroSceneController::GetQuestionAnswerHistoryString() const {
    return ::GetQuestionAnswerHistoryString(flowData ? &flowData->questions : nullptr, lastConfirmedQuestionChoices);
}

engine::Task<bool> ZuroSceneController::TryConsumeSta(int cost) {
    GlobalData& record = *GlobalData::Instance();
    if (!record.TryConsumeSta(cost)) {
        // One top-up offer per charge; the flow that pays runs under the input gate, so the offer lifts it.
        const std::string answer = co_await SceneInteractionController::Instance().AllowInput<std::string>(
            [cost] { return Utils::ShowResAddSta(cost, true); });
        if (answer != "Done" || !GlobalData::Instance()->TryConsumeSta(cost))
            co_return false;
    }
    currentStageConsumedSta += cost;
    co_return true;
}

void ZuroSceneController::SetupFinalAdRewardButton(bool isFirstClear) {
    finalAdRewardStaAmount = isFirstClear ? CalculateFinalAdRewardSta(currentStageConsumedSta) : 0;
    Show(*finalAdRewardBtn, finalAdRewardStaAmount > 0);
    finalAdRewardBtn->interactable = finalAdRewardStaAmount > 0;
    if (finalAdRewardStaAmount > 0)
        SetButtonText(*finalAdRewardBtn, UIStrings::Format(UIStrings::广告奖励体力按钮, finalAdRewardStaAmount));
}

void ZuroSceneController::onFinalAdRewardBtnClicked() {
    SoundCue::Play("di1");
    if (finalAdRewardStaAmount > 0)
        takeAdReward().Forget();
}

engine::Task<> ZuroSceneController::takeAdReward() {
    finalAdRewardBtn->interactable = false;
    const std::string answer =
        co_await Utils::ShowResAddAd(0, finalAdRewardStaAmount, 0, 0, RewardAdPurpose::StageClearStamina, false, false);
    if (answer != "Done") {
        finalAdRewardBtn->interactable = true;
        co_return;
    }
    Show(*finalAdRewardBtn, false);
    GlobalData::Save(false);
}

engine::Task<> ZuroSceneController::ShowFinalTruthFromStoryWithFade() {
    SoundCue::Play("di4");
    if (runKind == ZuroRunKind::BuiltIn) {
        GlobalData::Instance()->lastActiveSenario = "";
        GlobalData::Save(false);
    }
    // The truth opened from the story page offers no ad.
    finalAdRewardStaAmount = 0;
    co_await StartBlackFade(std::chrono::duration<float>(0.4f));
    co_await ShowFinalTruthFromStory();
    co_await EndBlackFade(std::chrono::duration<float>(0.4f));
    finalSyncBtn->GetGameObject().Parent()->SetActive(false);
}
