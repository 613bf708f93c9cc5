#include "puzzle/ZuroSceneController.h"

#include "puzzle/ZuroLocale.h"
#include "puzzle/ZuroQuestions.h"
#include "puzzle/ZuroRewardPanelController.h"
#include "state/GlobalData.h"
#include "state/InventoryGrowthService.h"
#include "state/SheetConfig/KeywordConfig.h"
#include "state/UIStrings.h"
#include "ui/SceneInteractionController.h"

#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"

#include <fmt/format.h>

using namespace std::chrono_literals;

namespace {

void SetChip(engine::Button& chip, const std::string& text) {
    chip.GetGameObject().SetActive(true);
    if (auto* marks = chip.GetComponent<KeywordItemBehavior>())
        marks->SetText(text);
    else if (auto* label = chip.GetComponentInChildren<engine::Label>(true))
        label->SetText(text);
}

void Show(engine::Component& component, bool shown) {
    component.GetGameObject().SetActive(shown);
}

} // namespace

void ZuroSceneController::showPanel(engine::CanvasGroup& panel, bool shown) {
    panel.alpha = shown ? 1.0f : 0.0f;
    panel.GetGameObject().SetActive(shown);
}

void ZuroSceneController::ShowKeywordPage() {
    storyPageCg->GetGameObject().SetActive(false);
    keywordPageCg->GetGameObject().SetActive(true);
    nonStoryBGImg->GetGameObject().SetActive(true);
    onPageChanged(ZuroScenePage::Keyword);
    mainKeyword = -1;
    showKeywordList();
}

void ZuroSceneController::showKeywordList() {
    showPanel(*keywordCg, true);
    showNavigation(*keywordNavigateCg);
    Show(*keywordPrevBtn, mainKeyword >= 0);
    Show(*keywordStoryBtn, mainKeyword < 0);
    keywordDescText->GetGameObject().SetActive(mainKeyword < 0);
    keywordAboutDescText->GetGameObject().SetActive(mainKeyword >= 0);
    for (std::size_t j = 0; j < keywordItems.size(); ++j) {
        engine::Button& chip = *keywordItems[j];
        KeywordItemBehavior* marks = keywordChips[j].Get();
        chip.GetGameObject().SetActive(false);
        chip.interactable = true;
        if (marks)
            marks->SetClear();
        if (mainKeyword < 0) {
            if (j >= keywordData->mainKeywords.size())
                continue;
            const MainKeywordData& main = keywordData->mainKeywords[j];
            const std::string text = main.mainKey.value_or("");
            const std::string lock = main.depend.value_or("");
            chip.GetGameObject().SetName(text);
            if (!lock.empty() && !progress->IsOpen(lock)) {
                SetChip(chip, UIStrings::未解锁关键词);
                chip.interactable = false;
            } else if (marks && pendingUnlockedKeywords.contains(text)) {
                chip.GetGameObject().SetActive(true);
                marks->SetText(UIStrings::未解锁关键词, text);
            } else {
                SetChip(chip, text);
            }
            continue;
        }
        const auto& subs = keywordData->mainKeywords[static_cast<std::size_t>(mainKeyword)].subKeys;
        if (j >= subs.size())
            continue;
        const SubKeywordData& sub = subs[j];
        chip.GetGameObject().SetName(sub.subKey.value_or(""));
        SetChip(chip, sub.subKey.value_or(""));
        if (!marks || !progress->IsAsked(QuestionKey(mainKeyword, static_cast<int>(j))))
            continue;
        switch (sub.answerResult) {
        case AnswerResult::Yes: marks->SetYes(sub.good, true); break;
        case AnswerResult::No: marks->SetNo(sub.good, true); break;
        default: marks->SetUnrelated(true); break;
        }
    }
    if (mainKeyword >= 0)
        keywordAboutDescText->SetText(
            fmt::format(fmt::runtime(UIStrings::关于关键词),
                        keywordData->mainKeywords[static_cast<std::size_t>(mainKeyword)].mainKey.value_or("")));
    else
        revealUnlockedKeywords();
}

void ZuroSceneController::revealUnlockedKeywords() {
    if (pendingUnlockedKeywords.empty())
        return;
    for (std::size_t j = 0; j < keywordChips.size(); ++j)
        if (keywordChips[j] && keywordItems[j]->GetGameObject().ActiveSelf() &&
            pendingUnlockedKeywords.contains(keywordItems[j]->GetGameObject().Name()))
            keywordChips[j]->RevealLockedText().Forget();
    pendingUnlockedKeywords.clear();
}

void ZuroSceneController::onKeywordItemClicked(int ind) {
    if (mainKeyword < 0) {
        mainKeyword = ind;
        showKeywordList();
        return;
    }
    subKeyword = ind;
    if (progress->IsAsked(QuestionKey(mainKeyword, subKeyword)))
        showKeywordResultChecked().Forget();
    else
        showKeywordYesNo();
}

void ZuroSceneController::onKeywordPrevBtnClicked() {
    if (mainKeyword < 0)
        return;
    mainKeyword = -1;
    showKeywordList();
}

void ZuroSceneController::showKeywordYesNo() {
    const SubKeywordData& question = keywordData->mainKeywords.at(mainKeyword).subKeys.at(subKeyword);
    showPanel(*keywordCg, false);
    showPanel(*keywordNavigateCg, false);
    LayOutStatementPanel(LayoutForLocale(CurrentLocale()),
                         {keywordYesNoDescText2->GetComponent<engine::Label>(), keywordYesNoDescText3.Get(),
                          keywordYesNoStaCostDescText.Get()},
                         question.answerStatement.value_or(""));
    keywordYesNoStaCostDescText->GetGameObject().SetActive(!nonPersistent);
    showPanel(*keywordYesNOCg, true);
}

engine::Task<> ZuroSceneController::ShowKeywordResult() {
    GlobalData& record = *GlobalData::Instance();
    // A player short of stamina keeps the statement panel and may try again or say No.
    if (!nonPersistent && !co_await TryConsumeSta(1))
        co_return;
    const AskedQuestion asked = RecordAskedQuestion({record, *progress, runKind == ZuroRunKind::BuiltIn, nonPersistent,
                                                     storyID, InventoryGrowthService::Instance()},
                                                    *keywordData, mainKeyword, subKeyword);
    const SubKeywordData& question = keywordData->mainKeywords.at(mainKeyword).subKeys.at(subKeyword);
    showPanel(*keywordYesNOCg, false);
    keywordGoodBH->SetActive(question.good);
    if (asked.reward.Handled)
        Utils::ShowRewardProgressPanel(asked.reward.StartProgress, asked.reward.CurrentProgress,
                                       asked.reward.MaxProgress, asked.reward.ClaimedReward);
    std::string unlockLine;
    if (asked.unlocked) {
        pendingUnlockedKeywords.insert(asked.unlocked->mainKey.value_or(""));
        unlockLine = fmt::format(fmt::runtime(UIStrings::解锁关键词), asked.unlocked->mainKey.value_or(""));
    }
    co_await showAnswer(question, unlockLine, true);
    GlobalData::Save(false);
}

engine::Task<> ZuroSceneController::showKeywordResultChecked() {
    const SubKeywordData& question = keywordData->mainKeywords.at(mainKeyword).subKeys.at(subKeyword);
    showPanel(*keywordCg, false);
    showPanel(*keywordNavigateCg, false);
    keywordGoodBH->SetActive(false);
    co_await showAnswer(question, "", false);
}

engine::Task<> ZuroSceneController::showAnswer(const SubKeywordData& question, std::string unlockLine,
                                               bool insideGate) {
    keywordResultDescText->SetText(AnswerWord(question.answerResult));
    keywordCheckDescText->SetText(question.answerStatement.value_or(""));
    const std::string remark = question.optionDesc.value_or("");
    keywordCheckOptDescText->SetText(remark);
    keywordCheckOptUnlockText->SetText(unlockLine);
    keywordCheckOptUnlockText->GetGameObject().SetActive(!unlockLine.empty());
    showPanel(*keywordResultCg, true);
    // Only a flow under the input gate may lift it; the free flow runs outside it and simply waits for the tap.
    if (insideGate)
        co_await SceneInteractionController::Instance().AllowInput(
            [this]() -> engine::Task<> { co_await KeywordResultClickAreaBtn->WaitForClick(); });
    else
        co_await KeywordResultClickAreaBtn->WaitForClick();
    showPanel(*keywordResultCg, false);
    showKeywordList();
}

engine::Task<> ZuroSceneController::onKeywordNoBtnClickedAsync() {
    showPanel(*keywordYesNOCg, false);
    showKeywordList();
    co_return;
}
