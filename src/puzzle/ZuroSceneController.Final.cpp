/*
 * Runs the final questions, their judgement, the verdict and the truth, up to leaving the scene. A
 * tapped answer is kept twice: its index in questionSelection, which showFinalPage hands to
 * ApplyJudgement after charging the player, and its text in playerChoices, which the confirmation
 * panel shows. A wrong outcome stops at the hint and retry buttons; a right one goes on to
 * ShowFinalTruthFromStory, which is also reached from the story page. That method reads
 * finalAdRewardStaAmount, so the amount has to be set or zeroed before it is called.
 */
#include "puzzle/ZuroSceneController.h"

#include "net/QKNetwork/QKApiClient.h"
#include "platform/PlatformManager.h"
#include "puzzle/HintUI.h"
#include "puzzle/ZuroExit.h"
#include "puzzle/ZuroJudgement.h"
#include "puzzle/ZuroLocale.h"
#include "puzzle/ZuroNote.h"
#include "puzzle/ZuroPanels.h"
#include "puzzle/ZuroRewardPanelController.h"
#include "puzzle/ZuroRewards.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalDB.h"
#include "state/GlobalData.h"
#include "state/InventoryGrowthService.h"
#include "state/RewardAds.h"
#include "state/SheetConfig/ChapterConfig.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"
#include "ui/SceneInteractionController.h"
#include "ui/SoundCue.h"
#include "ui/StorySelectionPage.h"

#include "core/EventBus/EventBus.h"
#include "core/EventBus/Events/GameEvents.h"
#include "engine/Clock.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/tween/Tween.h"
#include "novel/audio/AudioManager.h"
#include "novel/services/ServiceContainer.h"

#include <fmt/format.h>

using namespace std::chrono_literals;

namespace {

/// The volume of the music playing now; 1 when none plays.
float CurrentMusicVolume() {
    // The first playing path that has a track decides; further tracks are not looked at, even if
    // their volumes differ.
    if (GlobalBehavior* root = GlobalBehavior::Instance(); root && root->AudioManager)
        for (const auto& path : root->AudioManager->PlayedMusic())
            if (const novel::AudioTrack* track = root->AudioManager->GetTrack(path))
                return track->Volume();
    return 1;
}

// The fade is started and not awaited, so the verdict's own timing runs on while the volume moves.
void FadeMusic(float volume, float seconds) {
    if (GlobalBehavior* root = GlobalBehavior::Instance())
        root->FadeBgm(volume, seconds).Forget();
}

void SetButtonText(engine::Button& button, const std::string& text) {
    if (auto* label = button.GetComponentInChildren<engine::Label>(true))
        label->SetText(text);
}

} // namespace

// The page is swapped while the screen is covered, which is why it asks for no transition: the
// question already stands complete when the cover lifts. Earlier choices are not cleared here;
// each is overwritten as its question is answered again.
engine::Task<> ZuroSceneController::showQuestionFromStory() {
    SoundCue::Play("di4");
    co_await StartBlackFade(0.4s);
    Show(*storyPageCg, false);
    co_await showQuestionPage(0, false);
    co_await EndBlackFade(0.4s);
}

// Shows one question, counted from 0; an index outside the list throws. With a transition the old
// question fades out, the texts are changed while nothing can be seen, and the new one slides in.
// Without one everything is in place at once, for a caller that covers the screen.
engine::Task<> ZuroSceneController::showQuestionPage(int index, bool withTransition) {
    onPageChanged(ZuroScenePage::Question);
    const StoryQuestion& question = flowData->questions.at(static_cast<std::size_t>(index));
    questionIndex = index;
    Show(*questionPageCg, true);
    Show(*nonStoryBGImg, true);
    // The final page leaves this page's alpha at 0, so it has to be brought back for a retry.
    // Nothing waits for this fade.
    engine::Tweens::To(*questionPageCg, &engine::CanvasGroup::alpha, 1.0f, 0.3s);
    showPanel(*questionYesNOCg, false);
    // Taps stay off until the last line of either path; otherwise a second tap could start another
    // page change while this one is suspended.
    takeTaps(*questionPageCg, false);
    // Coming back from the confirmation panel, the question group is already inactive, so there is
    // nothing to fade out.
    if (withTransition && questionCg->GetGameObject().ActiveSelf()) {
        questionCg->alpha = 1;
        co_await engine::Tweens::To(*questionCg, &engine::CanvasGroup::alpha, 0.0f, 0.3s);
    }

    Show(*questionCg, true);
    // The two buttons share one role: the first question leads back to the story, the later ones
    // to the question before.
    Show(*questionPrevBtn, index > 0);
    Show(*questionStoryBtn, index == 0);
    showNavigation(*questionNavigateCg);
    const std::string text = question.question.value_or("");
    // A player-made question is numbered from 1, so index 0 with the text "Who?" reads "Q1.Who?";
    // a built-in text stands as written.
    questionDescText->SetText(runKind == ZuroRunKind::BuiltIn ? text : fmt::format("Q{}.{}", index + 1, text));
    const std::vector<std::string> answers = question.answers.value_or(std::vector<std::string>{});
    // The loop runs over the buttons, so answers beyond their number are not shown. An empty
    // answer hides its own button without moving the others up, which keeps button j tied to
    // answers[j].
    for (std::size_t j = 0; j < questionItems.size(); ++j) {
        questionItems[j]->ClearHover();
        engine::Button& item = *questionItems[j]->QuestionButton();
        const bool shown = j < answers.size() && !answers[j].empty();
        Show(item, shown);
        if (shown)
            SetButtonText(item, answers[j]);
    }
    // Every child is moved to the end once at random, the hidden ones too; only the order on screen changes.
    engine::GameObject& list = questionListTrans->GetGameObject();
    // Only the siblings on screen are moved; questionItems keeps its order, so each button still
    // carries its own answer. The place must not follow the index, since a player-made puzzle
    // lists its right answer first.
    const int count = static_cast<int>(list.Children().size());
    for (int i = 0; i < count; ++i) {
        const auto pick = static_cast<std::size_t>(engine::Clocks::Random().Range(0, count));
        list.Children().at(pick)->SetAsLastSibling();
    }

    if (!withTransition) {
        questionCg->alpha = 1;
        takeTaps(*questionPageCg, true);
        co_return;
    }
    questionCg->alpha = 0;
    co_await engine::Delay(200ms);
    // The question drops into place as the answers rise into theirs.
    engine::Transform& desc = questionDescText->GetGameObject().GetTransform();
    // Both slides start from the stored rest places and not from where the objects stand, so
    // repeated page changes cannot make them drift.
    desc.localPosition = questionDescRest + glm::vec2{0, 65};
    engine::Tweens::Move(desc, questionDescRest, 0.3s).SetEase(engine::Ease::OutSine).SetLink(desc);
    questionListTrans->localPosition = questionListRest - glm::vec2{0, 50};
    engine::Tweens::Move(*questionListTrans, questionListRest, 0.3s)
        .SetEase(engine::Ease::OutSine)
        .SetLink(*questionListTrans);
    // This fade lasts as long as the two slides started just before it, so waiting for it alone is
    // enough before taps are taken again.
    co_await engine::Tweens::To(*questionCg, &engine::CanvasGroup::alpha, 1.0f, 0.3s);
    takeTaps(*questionPageCg, true);
}

// Here `ind` is a place in the question's answer list, not on the shuffled screen. The answers can
// be read without a check because a button is shown only for an answer that exists. With three
// questions, a tap at index 0 or 1 opens the next one, and at index 2 the confirmation panel.
void ZuroSceneController::onQuestionItemClicked(int ind) {
    SoundCue::Play("click4");
    const auto& answers = flowData->questions.at(static_cast<std::size_t>(questionIndex)).answers;
    questionSelection.at(static_cast<std::size_t>(questionIndex)) = ind;
    playerChoices.at(static_cast<std::size_t>(questionIndex)) = answers->at(static_cast<std::size_t>(ind));
    if (questionIndex + 1 != static_cast<int>(flowData->questions.size()))
        showQuestionPage(questionIndex + 1, true).Forget();
    else
        showQuestionFinalYesNo().Forget();
}

// The button is hidden on question 0, so the index passed on does not fall below 0.
void ZuroSceneController::onQuestionPrevBtnClicked() {
    SoundCue::Play("click1");
    showQuestionPage(questionIndex - 1, true).Forget();
}

// Lists the questions with the chosen answers and lets the player confirm or go back. Nothing is
// charged or judged yet.
engine::Task<> ZuroSceneController::showQuestionFinalYesNo() {
    showPanel(*questionNavigateCg, false);
    takeTaps(*questionPageCg, false);
    co_await engine::Tweens::To(*questionCg, &engine::CanvasGroup::alpha, 0.0f, 0.3s);
    Show(*questionCg, false);
    // The choices are copied for the answer history as soon as the panel opens, so the history
    // shows them even if the player then says No.
    lastConfirmedQuestionChoices.resize(flowData->questions.size());
    for (std::size_t i = 0; i < lastConfirmedQuestionChoices.size() && i < playerChoices.size(); ++i)
        lastConfirmedQuestionChoices[i] = playerChoices[i];

    questionYesNOCg->alpha = 0;
    // showFinalPage switches this off while the panel fades, so a later visit has to switch it on
    // again.
    questionYesNOCg->interactable = true;
    Show(*questionYesNOCg, true);
    Show(*questionYesBtn, true);
    Show(*questionNoBtn, true);
    // The rows are fixed objects in the scene, and those beyond the last question are hidden. Each
    // used row must have children named "Question" and "Answer" with a label, as both are read
    // without a check.
    const std::vector<engine::GameObject*> rows = questionAndAnswerList->GetGameObject().Children();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool shown = i < flowData->questions.size();
        rows[i]->SetActive(shown);
        if (!shown)
            continue;
        rows[i]->Find("Question")->GetComponent<engine::Label>()->SetText(flowData->questions[i].question.value_or(""));
        rows[i]->Find("Answer")->GetComponent<engine::Label>()->SetText(playerChoices.at(i));
        if (auto* row = rows[i]->GetComponent<engine::CanvasGroup>())
            row->alpha = 0;
    }
    co_await engine::Tweens::To(*questionYesNOCg, &engine::CanvasGroup::alpha, 1.0f, 0.3s);
    // The answers come in one after another.
    std::optional<engine::Tween> last;
    // The fades overlap: each takes 0.5s but the next begins after 150ms. Three rows start at 0,
    // 150 and 300ms; the loop ends at 450ms and the last row is full at about 800ms.
    for (std::size_t i = 0; i < rows.size() && i < flowData->questions.size(); ++i) {
        if (auto* row = rows[i]->GetComponent<engine::CanvasGroup>())
            last = engine::Tweens::To(*row, &engine::CanvasGroup::alpha, 1.0f, 0.5s).SetEase(engine::Ease::OutSine);
        co_await engine::Delay(150ms);
    }
    // All fades are equally long, so the one started last also ends last.
    if (last)
        co_await *last;
    takeTaps(*questionPageCg, true);
}

// No leads back to the first question, not the last one, so that every answer can be gone through
// again.
engine::Task<> ZuroSceneController::onQuestionNoBtnClickedAsync() {
    co_await engine::Tweens::To(*questionYesNOCg, &engine::CanvasGroup::alpha, 0.0f, 0.3s);
    Show(*questionYesNOCg, false);
    co_await showQuestionPage(0, true);
}

// Charges, judges and then stages the verdict. The outcome is settled before the first fade, and
// all that follows only reads it. A player who cannot pay gets no judgement.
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
    if (outcome.reportWrongAnswers)
        reportWrongAnswers(outcome.answers.wrongAnswers);
    if (outcome.firstClear)
        announceFirstClear(outcome.raiseClearEvent);

    // The music sinks while the verdict is read out, and comes back to where the player had it.
    const float musicVolume = CurrentMusicVolume();
    Show(*nonStoryBGImg, true);
    engine::Tweens::To(*questionPageCg, &engine::CanvasGroup::alpha, 0.0f, 0.5s);
    // The volume was read before this line; read after the fade had begun, it would be too low and
    // the music would come back quieter than it was.
    FadeMusic(0, 3);
    // The panel stays visible while it fades, so its buttons are made unresponsive first.
    questionYesNOCg->interactable = false;
    co_await engine::Tweens::To(*questionYesNOCg, &engine::CanvasGroup::alpha, 0.0f, 0.75s);
    co_await engine::Delay(500ms);

    showPanel(*questionYesNOCg, false);
    Show(*questionPageCg, false);
    showPanel(*finalTruthCg, false);
    showPanel(*finalNavigateCg, false);
    // Both outcomes start with no button at all; the wrong one then shows hint and retry, the
    // right one leaves the choice to ShowFinalTruthFromStory.
    for (auto* button : {&finalContinueBtn, &finalAdRewardBtn, &finalTitleBtn, &finalHintBtn, &finalRetryBtn})
        Show(**button, false);
    Show(*finalDescText, false);
    ShowAnimatedMark(*finalResultCorrect, false);
    ShowAnimatedMark(*finalResultWrong, false);
    finalPageCg->alpha = 0;
    Show(*finalPageCg, true);
    co_await engine::Tweens::To(*finalPageCg, &engine::CanvasGroup::alpha, 1.0f, 0.5s);

    finalCg->alpha = 0;
    Show(*finalCg, true);
    finalQuestionText->SetText(UIStrings::您的回答);
    Show(*finalQuestionText, true);
    co_await engine::Tweens::To(*finalCg, &engine::CanvasGroup::alpha, 1.0f, 1s);
    playVoice("youranswer");
    co_await engine::Delay(2500ms);
    co_await engine::Tweens::To(*finalCg, &engine::CanvasGroup::alpha, 0.0f, 0.4s);
    co_await engine::Delay(1500ms);
    // The heading and the verdict share one group, so they are exchanged while its alpha is 0.
    Show(*finalQuestionText, false);
    Show(*finalDescText, true);

    // The wrong outcome ends the flow here: no truth is shown and there is no tap to wait for, so
    // the sync button's parent is hidden.
    if (!outcome.answers.clear) {
        ShowAnimatedMark(*finalResultWrong, true);
        playVoice("wrong");
        // The number of wrong answers is told only when the growth service allows it; without the
        // service the text has no number.
        const bool showCount = growth && growth->ShouldShowWrongAnswerCount();
        finalDescText->SetText(showCount ? fmt::format(fmt::runtime(UIStrings::回答不正确), outcome.answers.wrongCount)
                                         : UIStrings::回答不正确无提示);
        co_await engine::Tweens::To(*finalCg, &engine::CanvasGroup::alpha, 1.0f, 1s);
        SoundCue::Play("afterwrong");
        co_await engine::Delay(1500ms);
        FadeMusic(musicVolume, 3);
        finalSyncBtn->GetGameObject().Parent()->SetActive(false);
        Show(*finalHintBtn, true);
        finalRetryBtn->interactable = true;
        Show(*finalRetryBtn, true);
        showNavigateFromBottom(*finalNavigateCg);
        co_return;
    }

    playVoice("correct");
    finalDescText->SetText(outcome.clearText);
    // This has to come before the truth page, which decides by the amount set here whether the
    // button is shown. A repeated clear sets it to 0.
    SetupFinalAdRewardButton(outcome.firstClear);
    ShowAnimatedMark(*finalResultCorrect, true);
    co_await engine::Tweens::To(*finalCg, &engine::CanvasGroup::alpha, 1.0f, 1s);
    SoundCue::Play("aftercorrect");
    co_await engine::Delay(1500ms);
    FadeMusic(musicVolume, 3);
    if (outcome.smallPieces > 0)
        Utils::ShowRewardAnimation(outcome.smallPieces, 1, 0.5f, 1, true).Forget();
    if (outcome.save)
        GlobalData::Save(true);
    finalSyncBtn->GetGameObject().Parent()->SetActive(true);
    // The flow that pays runs under the input gate, so the wait for the tap has to lift it.
    co_await SceneInteractionController::Instance().AllowInput(
        [this]() -> engine::Task<> { co_await finalSyncBtn->WaitForClick(); });
    co_await ShowFinalTruthFromStory();
}

// By day "correct" plays "Sys/day_correct", by night "Sys/night_correct".
void ZuroSceneController::playVoice(const std::string& name) const {
    if (GlobalBehavior* root = GlobalBehavior::Instance())
        root->PlayVoice(std::string("Sys/") + (isday ? "day_" : "night_") + name);
}

void ZuroSceneController::reportWrongAnswers(std::vector<std::string> wrongAnswers) const {
    auto* client = QKNetwork::QKApiClient::Instance();
    if (!client)
        return;
    // The statistics are told without waiting; the client asks for the player's consent and ignores a failure.
    [](QKNetwork::QKApiClient& client, QKNetwork::StoryWrongAnswersRequestBody body) -> engine::Task<> {
        // The client and the body are passed as parameters, not captured: a coroutine keeps its
        // parameters for as long as it runs, while the captures would go with the temporary lambda
        // at the end of the statement.
        co_await client.RecordStoryWrongAnswers(std::move(body));
    }(*client, {storyID, CurrentLocale(), std::move(wrongAnswers)})
                                                                                            .Forget();
}

// The event depends on `raiseEvent`, the achievement does not. An achievement is dropped quietly
// when there is no service container, platform manager or provider.
void ZuroSceneController::announceFirstClear(bool raiseEvent) const {
    const bool playerMade = runKind == ZuroRunKind::PlayerMade;
    if (raiseEvent)
        EventBus::Global().Raise(ClearZuroEvent(storyID, playerMade));
    const GlobalDB* db = GlobalDB::Instance();
    const std::optional<std::string> achievement = ClearAchievement(
        playerMade, *GlobalData::Instance(), db && db->ChaptersData ? &*db->ChaptersData : nullptr, storyID);
    if (!achievement)
        return;
    if (auto* services = novel::ServiceContainer::Current())
        if (auto* platform = services->TryGet<PlatformManager>())
            if (auto achievements = platform->GetAchievementProvider())
                achievements->SetAchievement(*achievement);
}

// Sets the truth page up while its navigation is hidden; ShowFinalTruth brings the navigation in
// once the timeline has ended. A button without a label in the choice stays hidden.
engine::Task<> ZuroSceneController::ShowFinalTruthFromStory() {
    onPageChanged(ZuroScenePage::Final);
    Show(*storyPageCg, false);
    showPanel(*finalNavigateCg, false);
    Show(*finalPageCg, true);
    Show(*nonStoryBGImg, true);
    Show(*finalAdRewardBtn, finalAdRewardStaAmount > 0);
    finalAdRewardBtn->interactable = finalAdRewardStaAmount > 0;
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
    co_await ShowFinalTruth();
}

engine::Task<> ZuroSceneController::ShowFinalTruth() {
    // The timeline's first frame stands while the verdict fades, then the truth plays in.
    finalDirector->Play();
    // The timeline gets one frame to put its objects in place before it is paused.
    co_await engine::NextFrame();
    finalDirector->Pause();
    // No verdict stands here when the truth is opened without a judgement, and the fade is then
    // skipped.
    if (finalCg->GetGameObject().ActiveSelf())
        co_await engine::Tweens::To(*finalCg, &engine::CanvasGroup::alpha, 0.0f, 1s);
    Show(*finalCg, false);
    takeTaps(*finalPageCg, false);
    Show(*finalTruthCg, true);
    Show(*nonStoryBGImg, true);
    finalDirector->Resume();
    // Any state other than Playing ends the wait, so Resume has to come first.
    co_await engine::WaitUntil([this] { return finalDirector->State() != engine::PlayState::Playing; });
    showNavigation(*finalNavigateCg);
    takeTaps(*finalPageCg, true);
}

void ZuroSceneController::onFinalContinueBtnClicked() {
    showPanel(*finalNavigateCg, false);
    HideStatusAndNavigationButtons();
    StageClear().Forget();
}

// A built-in story in an unfinished chapter goes on to the story page; everything else, and a page
// that fails to load, falls through to leaveBy.
engine::Task<> ZuroSceneController::StageClear() {
    GlobalBehavior* root = GlobalBehavior::Instance();
    if (!root)
        co_return;
    SoundCue::Play("di4");
    root->StopBgm(2);
    const GlobalDB* db = GlobalDB::Instance();
    const ChapterConfig* chapters = db && db->ChaptersData ? &*db->ChaptersData : nullptr;
    const bool builtIn = runKind == ZuroRunKind::BuiltIn;
    // The chapters are read without a check inside this branch, so IsStoryChapterComplete must
    // answer true when they are absent or the story is in none.
    if (builtIn && !IsStoryChapterComplete(*GlobalData::Instance(), chapters, storyID)) {
        // The next story of the chapter is picked over the puzzle; picking it loads the puzzle scene anew.
        const std::string chapterId = *chapters->GetChapterAndInd(storyID).first;
        co_await TryShowInterstitialAdBeforeStorySelection();
        co_await StartBlackFade(0.4s);
        const char* page = GlobalData::Instance()->isDay ? "DayStorySelectionUI" : "NightStorySelectionUI";
        if (auto* stories = co_await GetOrLoadPanel<IStorySelectionPage>(page, true)) {
            co_await stories->ShowStoryPage(chapterId);
            co_return;
        }
    }
    leaveBy(ZuroExitButton::Continue);
}

engine::Task<> ZuroSceneController::TryShowInterstitialAdBeforeStorySelection() {
    // This build shows no ads: the way to the next story is never held up.
    co_return;
}

// Only a built-in story stops the music here; for a player-made puzzle this handler leaves it
// playing.
void ZuroSceneController::onFinalTitleBtnClicked() {
    showPanel(*finalNavigateCg, false);
    SoundCue::Play("di1");
    if (runKind == ZuroRunKind::BuiltIn)
        if (GlobalBehavior* root = GlobalBehavior::Instance())
            root->StopBgm(2);
    leaveBy(ZuroExitButton::Title);
}

void ZuroSceneController::leaveBy(ZuroExitButton button) {
    GlobalBehavior* root = GlobalBehavior::Instance();
    if (!root)
        return;
    // A built-in story reaches here only once its chapter is complete, or when its story page cannot be had.
    const std::optional<ZuroSceneLoad> load = ZuroExitLoad(button, root->SceneMode, storyID, true);
    // Without a load for this button and mode the player stays where they are.
    if (load)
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
    // A player-made puzzle hands its questions over; a built-in story passes only its id.
    hints->Setup(storyID, runKind == ZuroRunKind::PlayerMade ? std::optional(flowData->questions) : std::nullopt);
    hints->Show();
}

// The leading :: picks the free function; without it the member of the same name would hide it.
std::string ZuroSceneController::GetGoodString() const {
    return keywordData && progress ? ::GetGoodString(*keywordData, *progress)
                                   : std::string(UIStrings::暂未发现关键线索);
}

std::string ZuroSceneController::GetQuestionAnswerHistoryString() const {
    return ::GetQuestionAnswerHistoryString(flowData ? &flowData->questions : nullptr, lastConfirmedQuestionChoices);
}

// Answers true only once the cost has been taken. A refused charge opens the top-up offer, and
// after "Done" the charge is tried exactly once more.
engine::Task<bool> ZuroSceneController::TryConsumeSta(int cost) {
    GlobalData& record = *GlobalData::Instance();
    if (!record.TryConsumeSta(cost)) {
        // One top-up offer per charge; the flow that pays runs under the input gate, so the offer lifts it.
        const std::string answer = co_await SceneInteractionController::Instance().AllowInput<std::string>(
            [cost] { return Utils::ShowResAddSta(cost, true); });
        // The record is fetched anew, since it may have been replaced while the offer was open.
        if (answer != "Done" || !GlobalData::Instance()->TryConsumeSta(cost))
            co_return false;
    }
    // The sum grows with each successful charge and is the basis of the ad reward: three questions
    // at 1 and one judgement give 3 + QuestionCost.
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

// The button is off while the offer is open, so it cannot open a second one. Any answer but "Done"
// gives it back; "Done" hides it and saves.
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
    // A player-made puzzle leaves the saved record untouched here.
    if (runKind == ZuroRunKind::BuiltIn) {
        GlobalData::Instance()->lastActiveSenario = "";
        GlobalData::Save(false);
    }
    // The truth opened from the story page offers no ad.
    finalAdRewardStaAmount = 0;
    co_await StartBlackFade(0.4s);
    // The cover lifts as the truth begins to play in, so that its entrance is seen.
    engine::Task<> truth = ShowFinalTruthFromStory();
    // The truth is awaited only after the cover has lifted; awaited first, it would play to its
    // end behind the cover.
    co_await EndBlackFade(0.4s);
    co_await truth;
    finalSyncBtn->GetGameObject().Parent()->SetActive(false);
}
