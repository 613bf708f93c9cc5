#include "puzzle/ZuroSceneController.h"

#include "puzzle/GoodQuestionBehavior.h"
#include "puzzle/ZuroLocale.h"
#include "puzzle/ZuroQuestions.h"
#include "puzzle/ZuroRewardPanelController.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalDB.h"
#include "state/GlobalData.h"
#include "state/InventoryGrowthService.h"
#include "state/SheetConfig/ChapterConfig.h"
#include "state/SheetConfig/KeywordConfig.h"
#include "state/UIStrings.h"
#include "ui/SceneInteractionController.h"
#include "ui/SoundCue.h"

#include "core/Utils.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Unicode.h"
#include "engine/tween/Tween.h"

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

/// Brings a heading or a list into its place from `offset` away.
void SlideIn(engine::Transform& moved, glm::vec2 rest, glm::vec2 offset) {
    engine::Tweens::KillLinked(moved);
    moved.localPosition = rest + offset;
    engine::Tweens::Move(moved, rest, 0.3s).SetLink(moved);
}

} // namespace

void ZuroSceneController::takeTaps(engine::CanvasGroup& page, bool taken) {
    page.interactable = taken;
    page.blocksRaycasts = taken;
}

void ZuroSceneController::showPanel(engine::CanvasGroup& panel, bool shown) {
    panel.alpha = shown ? 1.0f : 0.0f;
    panel.GetGameObject().SetActive(shown);
}

engine::Task<> ZuroSceneController::ShowKeywordFromStory() {
    SoundCue::Play("di4");
    co_await StartBlackFade(0.4s);
    Show(*storyPageCg, false);
    co_await showKeywordPage(false);
    co_await EndBlackFade(0.4s);
    co_await TryRevealUnlockedKeywordAndShowGoodNoteGuide();
}

engine::Task<> ZuroSceneController::showKeywordPage(bool withTransition) {
    onPageChanged(ZuroScenePage::Keyword);
    Show(*nonStoryBGImg, true);
    Show(*keywordCg, true);
    Show(*keywordPageCg, true);
    keywordPageCg->alpha = 1;
    takeTaps(*keywordPageCg, true);
    mainKeyword = -1;
    subKeyword = -1;
    showKeywordList();
    if (!withTransition) {
        keywordCg->alpha = 1;
        co_return;
    }
    keywordCg->alpha = 0;
    SlideIn(keywordDescText->GetGameObject().GetTransform(), keywordDescRest, {0, 50});
    SlideIn(*keywordListTrans, keywordListRest, {0, -50});
    co_await engine::Tweens::To(*keywordCg, &engine::CanvasGroup::alpha, 1.0f, 0.3s);
}

engine::Task<> ZuroSceneController::showKeywordAnimOnClick(bool fadekeywordcg) {
    takeTaps(*keywordPageCg, false);
    Show(*keywordCg, true);
    if (fadekeywordcg)
        co_await engine::Tweens::To(*keywordCg, &engine::CanvasGroup::alpha, 0.0f, 0.3s);
    else
        keywordCg->alpha = 0;
    showKeywordList();
    SlideIn(keywordAboutDescText->GetGameObject().GetTransform(), keywordAboutRest, {0, 68});
    SlideIn(*keywordListTrans, keywordListRest, {0, -50});
    co_await engine::Tweens::To(*keywordCg, &engine::CanvasGroup::alpha, 1.0f, 0.31s);
    takeTaps(*keywordPageCg, true);
}

void ZuroSceneController::showKeywordList() {
    Show(*keywordCg, true);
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
        // A keyword without text leaves its chip hidden; the others keep their places.
        if (mainKeyword < 0) {
            if (j >= keywordData->mainKeywords.size())
                continue;
            const MainKeywordData& main = keywordData->mainKeywords[j];
            const std::string text = main.mainKey.value_or("");
            const std::string lock = main.depend.value_or("");
            if (text.empty())
                continue;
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
        if (j >= subs.size() || subs[j].subKey.value_or("").empty())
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
}

engine::Task<bool> ZuroSceneController::RevealUnlockedKeywordIfNeeded() {
    std::vector<KeywordItemBehavior*> revealed;
    for (std::size_t j = 0; j < keywordChips.size(); ++j)
        if (keywordChips[j] && keywordItems[j]->GetGameObject().ActiveSelf() &&
            pendingUnlockedKeywords.contains(keywordItems[j]->GetGameObject().Name()))
            revealed.push_back(keywordChips[j].Get());
    pendingUnlockedKeywords.clear();
    if (revealed.empty())
        co_return false;
    SoundCue::Play("inspiration");
    for (std::size_t i = 1; i < revealed.size(); ++i)
        revealed[i]->RevealLockedText().Forget();
    co_return co_await revealed.front()->RevealLockedText();
}

engine::Task<> ZuroSceneController::TryRevealUnlockedKeywordAndShowGoodNoteGuide() {
    const bool unlockedNewKeyword = co_await RevealUnlockedKeywordIfNeeded();
    co_await TryShowGoodNoteGuideAfterKeywordUnlock(unlockedNewKeyword);
}

engine::Task<> ZuroSceneController::TryShowGoodNoteGuideAfterKeywordUnlock(bool unlockedNewKeyword) {
    GlobalData& record = *GlobalData::Instance();
    GlobalBehavior* root = GlobalBehavior::Instance();
    const GlobalDB* db = GlobalDB::Instance();
    if (!unlockedNewKeyword || goodNoteGuideRunning || runKind != ZuroRunKind::BuiltIn || !root || !db ||
        !db->ChaptersData || db->ChaptersData->GetChapterAndInd(storyID).first != "1" ||
        record.GetSwitchState(GlobalData::SystemSwitchKey, GlobalData::System_GoodNoteGuide) == '2')
        co_return;
    goodNoteGuideRunning = true;
    co_await SceneInteractionController::Instance().AllowInput(
        [root]() -> engine::Task<> { co_await root->PlayScript("Guide", "推理笔记引导"); });
    goodNoteGuideRunning = false;
    // The script turned the story's input on; the puzzle takes its taps through its own pages again.
    EnableActionMap("Novel", false);
    GlobalData::Instance()->SetSwitchState(GlobalData::SystemSwitchKey, GlobalData::System_GoodNoteGuide, '2');
    GlobalData::Save(false);
}

void ZuroSceneController::onKeywordItemClicked(int ind) {
    SoundCue::Play("click4");
    if (mainKeyword < 0) {
        mainKeyword = ind;
        showKeywordAnimOnClick(true).Forget();
        return;
    }
    subKeyword = ind;
    if (progress->IsAsked(QuestionKey(mainKeyword, subKeyword)))
        showKeywordResultChecked().Forget();
    else
        showKeywordYesNo();
}

engine::Task<> ZuroSceneController::onKeywordPrevBtnClickedAsync() {
    if (mainKeyword < 0)
        co_return;
    SoundCue::Play("click1");
    Show(*keywordPrevBtn, false);
    Show(*keywordStoryBtn, true);
    co_await engine::Tweens::To(*keywordCg, &engine::CanvasGroup::alpha, 0.0f, 0.2s);
    co_await showKeywordPage(true);
    co_await TryRevealUnlockedKeywordAndShowGoodNoteGuide();
}

void ZuroSceneController::showKeywordYesNo() {
    const SubKeywordData& question = keywordData->mainKeywords.at(mainKeyword).subKeys.at(subKeyword);
    showPanel(*keywordCg, false);
    showPanel(*keywordNavigateCg, false);
    const std::string statement = question.answerStatement.value_or("");
    engine::Label& statementLabel = *keywordYesNoDescText2->GetComponent<engine::Label>();
    LayOutStatementPanel(LayoutForLocale(CurrentLocale()),
                         {&statementLabel, keywordYesNoDescText3.Get(), keywordYesNoStaCostDescText.Get()}, statement);
    keywordYesNoStaCostDescText->GetGameObject().SetActive(!nonPersistent);
    showPanel(*keywordYesNOCg, true);
    // However long, a statement types in within half a second; the locale's prefix does not count.
    engine::TextTypewriter& writer = *keywordYesNoDescText2;
    const float delay = StatementCharDelay(static_cast<int>(engine::DecodeUtf8(statement).size())).count();
    writer.normalDelay = writer.middlePauseDelay = writer.longPauseDelay = delay;
    writer.ShowText(statementLabel.text);
}

engine::Task<> ZuroSceneController::ShowKeywordResult() {
    GlobalData& record = *GlobalData::Instance();
    SoundCue::Play("click4");
    // A player short of stamina keeps the statement panel and may try again or say No.
    if (!nonPersistent && !co_await TryConsumeSta(1))
        co_return;
    const AskedQuestion asked = RecordAskedQuestion({record, *progress, runKind == ZuroRunKind::BuiltIn, nonPersistent,
                                                     storyID, InventoryGrowthService::Instance()},
                                                    *keywordData, mainKeyword, subKeyword);
    const SubKeywordData& question = keywordData->mainKeywords.at(mainKeyword).subKeys.at(subKeyword);
    showPanel(*keywordYesNOCg, false);
    if (asked.reward.Handled)
        Utils::ShowRewardProgressPanel(asked.reward.StartProgress, asked.reward.CurrentProgress,
                                       asked.reward.MaxProgress, asked.reward.ClaimedReward);
    if (question.good) {
        co_await cheerGoodQuestion();
    } else {
        SoundCue::Play("waterdrop1");
        keywordGoodBH->SetActive(false);
    }
    std::string unlockLine;
    if (asked.unlocked) {
        pendingUnlockedKeywords.insert(asked.unlocked->mainKey.value_or(""));
        unlockLine = fmt::format(fmt::runtime(UIStrings::解锁关键词), asked.unlocked->mainKey.value_or(""));
    }
    if (const auto voice = AnswerVoice(question.answerResult, isday))
        if (GlobalBehavior* root = GlobalBehavior::Instance())
            root->PlayVoice(*voice);
    co_await showAnswer(question, unlockLine, true);
    GlobalData::Save(false);
}

engine::Task<> ZuroSceneController::cheerGoodQuestion() {
    // The result panel stands empty while the popup plays; the answer follows it.
    for (engine::Label* text : {&*keywordResultDescText, &*keywordCheckDescText, &*keywordCheckOptDescText})
        text->SetText("");
    keywordCheckOptUnlockText->GetGameObject().SetActive(false);
    showPanel(*keywordResultCg, true);
    SoundCue::Play("good");
    keywordGoodBH->SetActive(true);
    if (auto* popup = keywordGoodBH->GetComponent<GoodQuestionBehavior>())
        co_await popup->ShowAnim();
    keywordGoodBH->SetActive(false);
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
    // The speaker shows with the first answer; asked again, only the words stand.
    const std::string speaker = Utils::AvatarId2SpriteTextLabel(question.avatarId, isday);
    keywordCheckOptAvatarText->SetText(speaker);
    keywordCheckOptAvatarText->GetGameObject().SetActive(insideGate && !speaker.empty());
    keywordCheckOptDescText->SetText(
        RemarkText(question.optionDesc.value_or(""), !insideGate, LayoutForLocale(CurrentLocale())));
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
    co_await showKeywordAnimOnClick(false);
}

engine::Task<> ZuroSceneController::onKeywordNoBtnClickedAsync() {
    SoundCue::Play("click1");
    co_await engine::Tweens::To(*keywordYesNOCg, &engine::CanvasGroup::alpha, 0.0f, 0.2s);
    keywordYesNOCg->GetGameObject().SetActive(false);
    co_await showKeywordAnimOnClick(true);
}
