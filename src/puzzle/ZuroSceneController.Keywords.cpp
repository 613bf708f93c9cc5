/*
 * Lets the player ask about keywords: a list of main keywords, then the sub keywords of the chosen
 * one, then a question and its answer. mainKeyword and subKeyword hold the place, and
 * showKeywordList rebuilds the same chips from mainKeyword, so it must be set first. A new
 * question passes through showKeywordYesNo and ShowKeywordResult, which charges and records it;
 * one asked before goes to showKeywordResultChecked. A keyword unlocked on the way waits in
 * pendingUnlockedKeywords until the player is back at the main list.
 */
#include "puzzle/ZuroSceneController.h"

#include "puzzle/GoodQuestionBehavior.h"
#include "puzzle/ZuroLocale.h"
#include "puzzle/ZuroPanels.h"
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
#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Unicode.h"
#include "engine/tween/Tween.h"
#include "novel/audio/AudioManager.h"

#include <algorithm>
#include <fmt/format.h>

using namespace std::chrono_literals;

namespace {

// A chip with a KeywordItemBehavior gets its text through that, so that its marks and its text
// stay in one hand; only a chip without one has its label set directly.
void SetChip(engine::Button& chip, const std::string& text) {
    chip.GetGameObject().SetActive(true);
    if (auto* marks = chip.GetComponent<KeywordItemBehavior>())
        marks->SetText(text);
    else if (auto* label = chip.GetComponentInChildren<engine::Label>(true))
        label->SetText(text);
}

/// Where the statement rises to once it has settled, making room for the answers below it.
constexpr float StatementRiseY = 41;
/// Where the remark and the unlock line stand on a first answer, alone in the middle once the answer word has gone.
constexpr float RemarkFirstAskY = 9;

/// The typing sound while a speaker's remark is typed; it stops with the typing, or with the scene.
class TypingSound {
public:
    TypingSound() {
        if (novel::AudioManager* audio = player())
            audio->Player().PlayEffect(Name, true);
    }
    // The destructor also runs when the coroutine that holds the object is destroyed while
    // suspended, so the sound does not outlast a flow that was cut short.
    ~TypingSound() {
        if (GlobalBehavior* root = GlobalBehavior::Instance())
            root->StopSE();
        if (novel::AudioManager* audio = player())
            audio->Player().StopEffect(Name);
    }
    // A copy would stop the sound when it went out of scope, while the first object still needed
    // it.
    TypingSound(const TypingSound&) = delete;
    TypingSound& operator=(const TypingSound&) = delete;

private:
    static constexpr std::string_view Name = "Audio/SE/bp2";
    // Looked up at each use and not stored, because the root may be gone by the time the
    // destructor runs.
    static novel::AudioManager* player() {
        GlobalBehavior* root = GlobalBehavior::Instance();
        return root ? root->AudioManager : nullptr;
    }
};

/// Brings a heading or a list into its place from `offset` away.
void SlideIn(engine::Transform& moved, glm::vec2 rest, glm::vec2 offset) {
    // A slide still running would go on writing the position, so it is ended first. The start is
    // reckoned from the rest place, so a slide that was cut short leaves no shift behind.
    engine::Tweens::KillLinked(moved);
    moved.localPosition = rest + offset;
    engine::Tweens::Move(moved, rest, 0.3s).SetLink(moved);
}

} // namespace

// Alpha is left alone, so a page can stay in full view while it ignores taps.
void ZuroSceneController::takeTaps(engine::CanvasGroup& page, bool taken) {
    page.interactable = taken;
    page.blocksRaycasts = taken;
}

// Switches a panel at once, alpha included. Where a panel is to fade in, the code sets alpha to 0
// and activates it with Show instead.
void ZuroSceneController::showPanel(engine::CanvasGroup& panel, bool shown) {
    panel.alpha = shown ? 1.0f : 0.0f;
    panel.GetGameObject().SetActive(shown);
}

// The reveal comes after the cover has lifted, so that the player sees the new keyword open.
engine::Task<> ZuroSceneController::ShowKeywordFromStory() {
    SoundCue::Play("di4");
    co_await StartBlackFade(0.4s);
    Show(*storyPageCg, false);
    co_await showKeywordPage(false);
    co_await EndBlackFade(0.4s);
    co_await TryRevealUnlockedKeywordAndShowGoodNoteGuide();
}

// Goes to the main list from wherever the player was. Without a transition the list stands
// complete at once, for use behind the black cover.
engine::Task<> ZuroSceneController::showKeywordPage(bool withTransition) {
    onPageChanged(ZuroScenePage::Keyword);
    Show(*nonStoryBGImg, true);
    Show(*keywordCg, true);
    Show(*keywordPageCg, true);
    keywordPageCg->alpha = 1;
    takeTaps(*keywordPageCg, true);
    // A main keyword below 0 means that the main list is shown. Both are reset before
    // showKeywordList, which would otherwise list the sub keywords of the last choice.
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

// Shows the sub keywords of the current main keyword, so mainKeyword has to be 0 or more. Pass
// false when the list is already hidden behind a result, since there is then nothing to fade out.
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
    // A touch longer than the 0.3s slides, so they have ended when taps are taken again.
    co_await engine::Tweens::To(*keywordCg, &engine::CanvasGroup::alpha, 1.0f, 0.31s);
    takeTaps(*keywordPageCg, true);
}

// Fills the chips anew on each call: main keywords while mainKeyword is below 0, else the sub
// keywords of that one. Chip j stands for entry j in both lists, and entries beyond the number of
// chips are not shown.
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
        // The same chips serve both lists, so whatever the last use left behind, a locked state or
        // an answer mark, is cleared before anything is filled in.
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
            // The object is named after the keyword even while it is locked, because
            // RevealUnlockedKeywordIfNeeded finds its chips by that name.
            chip.GetGameObject().SetName(text);
            // A keyword with an empty lock is open from the start. A locked one shows only the
            // placeholder and cannot be tapped.
            if (!lock.empty() && !progress->IsOpen(lock)) {
                SetChip(chip, UIStrings::未解锁关键词);
                chip.interactable = false;
            } else if (marks && pendingUnlockedKeywords.contains(text)) {
                // The lock is open but the player has not seen it open: the chip still shows the
                // placeholder and holds the real text ready for the reveal.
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
        // Only a question already asked gets its answer mark; without this test the list would
        // give the answers away.
        if (!marks || !progress->IsAsked(QuestionKey(mainKeyword, static_cast<int>(j))))
            continue;
        // Yes and No also show whether the question was a good one; any other result gets the
        // unrelated mark, which carries no such sign.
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

// Plays the unlock on the visible chips whose keyword is pending, and answers false when there are
// none.
engine::Task<bool> ZuroSceneController::RevealUnlockedKeywordIfNeeded() {
    std::vector<KeywordItemBehavior*> revealed;
    for (std::size_t j = 0; j < keywordChips.size(); ++j)
        if (keywordChips[j] && keywordItems[j]->GetGameObject().ActiveSelf() &&
            pendingUnlockedKeywords.contains(keywordItems[j]->GetGameObject().Name()))
            revealed.push_back(keywordChips[j].Get());
    // Emptied before the first wait, so a second call finds nothing to play again. Keywords
    // without a visible chip are dropped too and simply appear open the next time.
    pendingUnlockedKeywords.clear();
    if (revealed.empty())
        co_return false;
    SoundCue::Play("inspiration");
    // The others are started without waiting and the first is awaited last, so all of them open
    // together and its result stands for the group.
    for (std::size_t i = 1; i < revealed.size(); ++i)
        revealed[i]->RevealLockedText().Forget();
    co_return co_await revealed.front()->RevealLockedText();
}

engine::Task<> ZuroSceneController::TryRevealUnlockedKeywordAndShowGoodNoteGuide() {
    const bool unlockedNewKeyword = co_await RevealUnlockedKeywordIfNeeded();
    co_await TryShowGoodNoteGuideAfterKeywordUnlock(unlockedNewKeyword);
}

// Plays the guide with none of the conditions below and without noting it as seen.
void ZuroSceneController::TestGoodNoteGuide() {
    if (GlobalBehavior* root = GlobalBehavior::Instance())
        root->PlayScript("Guide", "推理笔记引导").Forget();
}

engine::Task<> ZuroSceneController::TryShowGoodNoteGuideAfterKeywordUnlock(bool unlockedNewKeyword) {
    GlobalData& record = *GlobalData::Instance();
    GlobalBehavior* root = GlobalBehavior::Instance();
    const GlobalDB* db = GlobalDB::Instance();
    // The guide is for a built-in story of chapter "1" only, after a keyword has really been
    // revealed, and not again once the switch holds '2', which is written below when the script
    // has finished.
    if (!unlockedNewKeyword || goodNoteGuideRunning || runKind != ZuroRunKind::BuiltIn || !root || !db ||
        !db->ChaptersData || db->ChaptersData->GetChapterAndInd(storyID).first != "1" ||
        record.GetSwitchState(GlobalData::SystemSwitchKey, GlobalData::System_GoodNoteGuide) == '2')
        co_return;
    // Set before the script is awaited, so a second unlock cannot start the guide while it is
    // still playing.
    goodNoteGuideRunning = true;
    co_await SceneInteractionController::Instance().AllowInput(
        [root]() -> engine::Task<> { co_await root->PlayScript("Guide", "推理笔记引导"); });
    goodNoteGuideRunning = false;
    // The script turned the story's input on; the puzzle takes its taps through its own pages again.
    EnableActionMap("Novel", false);
    // Noted only after the script has ended, so a guide that was cut short can come again. The
    // record is fetched anew because it may have been replaced during the wait.
    GlobalData::Instance()->SetSwitchState(GlobalData::SystemSwitchKey, GlobalData::System_GoodNoteGuide, '2');
    GlobalData::Save(false);
}

// The same chips serve two steps: the first tap picks the main keyword, the second its sub
// keyword. Main 2 and sub 3 give the key 203; if that was asked before, the answer is shown again,
// otherwise the player is asked to confirm. Keys stay distinct only while a main keyword has at
// most 100 sub keywords.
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
        showKeywordYesNo().Forget();
}

engine::Task<> ZuroSceneController::onKeywordPrevBtnClickedAsync() {
    if (mainKeyword < 0)
        co_return;
    SoundCue::Play("click1");
    // The main keyword is not reset until the fade is over, so the check above would let a second
    // tap through; hiding the button prevents it.
    Show(*keywordPrevBtn, false);
    Show(*keywordStoryBtn, true);
    co_await engine::Tweens::To(*keywordCg, &engine::CanvasGroup::alpha, 0.0f, 0.2s);
    co_await showKeywordPage(true);
    // Unlocks happen while sub keywords are listed, so this return to the main list is where they
    // are revealed.
    co_await TryRevealUnlockedKeywordAndShowGoodNoteGuide();
}

// Asks for confirmation before a question is put. Nothing is charged or recorded here, so No can
// simply go back.
engine::Task<> ZuroSceneController::showKeywordYesNo() {
    const SubKeywordData& question = keywordData->mainKeywords.at(mainKeyword).subKeys.at(subKeyword);
    Show(*keywordNavigateCg, false);
    takeTaps(*keywordPageCg, false);
    co_await engine::Tweens::To(*keywordCg, &engine::CanvasGroup::alpha, 0.0f, 0.3s);
    Show(*keywordCg, false);
    keywordYesNOCg->alpha = 0;
    Show(*keywordYesNOCg, true);

    const std::string statement = question.answerStatement.value_or("");
    engine::Label& statementLabel = *keywordYesNoDescText2->GetComponent<engine::Label>();
    keywordYesNoDescText1->SetText(UIStrings::是否要针对);
    keywordYesNoDescText3->SetText(UIStrings::进行提问);
    Show(*keywordYesNoDescText1, true);
    Show(*keywordYesNoDescText3, true);
    // This has to run before the typing starts: the typewriter is given the text that the layout
    // leaves in the label, prefix included.
    LayOutStatementPanel(LayoutForLocale(CurrentLocale()),
                         {&statementLabel, keywordYesNoDescText3.Get(), keywordYesNoStaCostDescText.Get()}, statement);
    keywordYesNoDescText1->color.a = 0;
    keywordYesNoDescText3->color.a = 0;
    FadeGraphic(*keywordYesNoDescText1, 1, 0.3s);
    // However long, a statement types in within half a second; the locale's prefix does not count.
    engine::TextTypewriter& writer = *keywordYesNoDescText2;
    // The length is counted in characters, not bytes: 完美的橱窗 is 5 characters but 15 bytes in UTF-8,
    // and counting bytes would make the delay far too short.
    const float delay = StatementCharDelay(static_cast<int>(engine::DecodeUtf8(statement).size())).count();
    // The pauses are made equal to the normal delay, so punctuation cannot stretch the typing
    // time.
    writer.normalDelay = writer.middlePauseDelay = writer.longPauseDelay = delay;
    writer.ShowText(statementLabel.text);
    FadeGraphic(*keywordYesNoDescText3, 1, 0.3s);
    keywordYesNoStaCostDescText->color.a = 1;
    // The answers and the cost stay hidden until the statement has risen, as they stand in the
    // room it frees.
    Show(*keywordYesBtn, false);
    Show(*keywordNoBtn, false);
    Show(*keywordYesNoStaCostDescText, false);

    // The question settles first, then rises to make room for the answers.
    keywordYesNoDescTrans->localPosition = {0, 0};
    co_await engine::Tweens::To(*keywordYesNOCg, &engine::CanvasGroup::alpha, 1.0f, 0.3s);
    co_await engine::Delay(150ms);
    co_await engine::Tweens::Move(*keywordYesNoDescTrans, {0, StatementRiseY}, 0.3s)
        .SetEase(engine::Ease::InOutSine)
        .SetLink(*keywordYesNoDescTrans);
    Show(*keywordYesBtn, true);
    Show(*keywordNoBtn, true);
    // A run that pays nothing shows no cost.
    Show(*keywordYesNoStaCostDescText, !nonPersistent);
    takeTaps(*keywordPageCg, true);
}

// Leaves the result panel visible but empty, so that ShowKeywordResult can add just the parts this
// question has. Without it the remark or statement of an earlier question could still be standing
// there.
void ZuroSceneController::clearResultPanel() {
    keywordYesNOCg->alpha = 0;
    Show(*keywordYesNOCg, false);
    showPanel(*keywordResultCg, true);
    keywordCheckOptUnlockText->color.a = 0;
    for (engine::Label* text : {&*keywordResultDescText, &*keywordCheckOptDescText, &*keywordCheckOptAvatarText,
                                &*keywordCheckDescText, &*keywordCheckOptUnlockText})
        Show(*text, false);
    Show(*keywordCheckOptTrans, false);
    // A repeated question leaves the block at its rest place, so a first answer has to set its own
    // height again.
    placeRemarkBlock({remarkBlockRest.x, RemarkFirstAskY});
    for (engine::Label* text : {&*keywordCheckOptAvatarText, &*keywordCheckOptDescText, &*keywordCheckOptUnlockText})
        text->SetText("");
}

// Puts a new question from payment to answer: charge, record, answer word, then the remark and the
// unlock if there are any, and back to the list. The record comes before the animations, so
// leaving during them does not lose a question already paid for in this run.
engine::Task<> ZuroSceneController::ShowKeywordResult() {
    GlobalData& record = *GlobalData::Instance();
    SoundCue::Play("click4");
    // A player short of stamina keeps the statement panel and may try again or say No.
    if (!nonPersistent && !co_await TryConsumeSta(1))
        co_return;
    // The question is asked, and its lock open, from the moment it is paid for.
    const AskedQuestion asked = RecordAskedQuestion({record, *progress, runKind == ZuroRunKind::BuiltIn, nonPersistent,
                                                     storyID, InventoryGrowthService::Instance()},
                                                    *keywordData, mainKeyword, subKeyword);
    const SubKeywordData& question = keywordData->mainKeywords.at(mainKeyword).subKeys.at(subKeyword);
    Show(*keywordYesBtn, false);
    Show(*keywordNoBtn, false);
    // A good question has its own sound further down, so only the others get this one.
    if (!question.good)
        SoundCue::Play("waterdrop1");
    co_await engine::Tweens::To(*keywordYesNOCg, &engine::CanvasGroup::alpha, 0.0f, 0.7s);
    co_await engine::Delay(500ms);
    clearResultPanel();

    if (asked.reward.Handled)
        Utils::ShowRewardProgressPanel(asked.reward.StartProgress, asked.reward.CurrentProgress,
                                       asked.reward.MaxProgress, asked.reward.ClaimedReward);
    if (question.good) {
        SoundCue::Play("good");
        keywordGoodBH->SetActive(true);
        if (auto* popup = keywordGoodBH->GetComponent<GoodQuestionBehavior>())
            co_await popup->ShowAnim();
    } else {
        keywordGoodBH->SetActive(false);
    }
    co_await ShowAnswerResult(question.answerResult);
    co_await engine::Delay(1000ms);
    co_await engine::Tweens::To(*keywordResultCg, &engine::CanvasGroup::alpha, 0.0f, 0.4s);
    Show(*keywordResultDescText, false);
    // The panel was faded out to take the answer word away; with the word hidden, full alpha lets
    // the remark and the unlock line appear on their own.
    keywordResultCg->alpha = 1;

    // A plain answer goes back to the questions by itself; a remark or a new keyword waits to be read.
    bool toRead = false;
    if (!question.optionDesc.value_or("").empty() || !question.avatarId.value_or("").empty()) {
        co_await ShowOptDesc(question);
        toRead = true;
    }
    if (asked.unlocked) {
        co_await ShowUnlock(question, *asked.unlocked);
        toRead = true;
    }
    if (toRead) {
        Show(*KeywordResultClickAreaBtn, true);
        co_await SceneInteractionController::Instance().AllowInput(
            [this]() -> engine::Task<> { co_await KeywordResultClickAreaBtn->WaitForClick(); });
        Show(*KeywordResultClickAreaBtn, false);
        co_await engine::Tweens::To(*keywordResultCg, &engine::CanvasGroup::alpha, 0.0f, 0.4s);
    }
    // Saved after ShowUnlock, so that the opened lock is included.
    GlobalData::Save(false);
    Show(*keywordResultCg, false);
    co_await showKeywordAnimOnClick(false);
}

// Waits for the word to fade in but not for the voice, which may still be speaking when this
// returns. A result without a voice line just shows its word.
engine::Task<> ZuroSceneController::ShowAnswerResult(AnswerResult result) {
    engine::Label& word = *keywordResultDescText;
    word.SetText(AnswerWord(result));
    word.GetGameObject().GetTransform().localPosition = {0, 0};
    word.color.a = 0;
    Show(word, true);
    if (const auto voice = AnswerVoice(result, isday))
        if (GlobalBehavior* root = GlobalBehavior::Instance())
            root->PlayVoice(*voice);
    co_await FadeGraphic(word, 1, 0.3s);
}

void ZuroSceneController::placeRemarkBlock(glm::vec2 place) {
    keywordCheckOptTrans->localPosition = place;
    // The speaker stands beside the remark wherever the remark goes.
    keywordCheckOptAvatarText->GetGameObject().GetTransform().localPosition = place + (avatarRest - remarkBlockRest);
}

void ZuroSceneController::placeSpeakerBesideRemark() {
    // The remark is centred in its block; the speaker stands just before its first word, however short it is.
    const float block = keywordCheckOptTrans->Size().x;
    // With a block 600 wide and words 200 wide, the speaker moves (600 - 200) / 2 = 200 to the
    // right of its place beside the block. Words wider than the block count as 600, so the shift
    // never turns negative. The text has to be set before this is called, since its width is
    // measured here.
    const float words = std::min(keywordCheckOptDescText->PreferredWidth(), block);
    engine::Transform& speaker = keywordCheckOptAvatarText->GetGameObject().GetTransform();
    speaker.localPosition.x =
        keywordCheckOptTrans->localPosition.x + (avatarRest.x - remarkBlockRest.x) + (block - words) / 2;
}

// Shows a speaker, a remark or both. A remark alone fades in, a speaker alone stands for a second,
// and only the two together are typed with sound.
engine::Task<> ZuroSceneController::ShowOptDesc(const SubKeywordData& subKey) {
    const std::string speaker = Utils::AvatarId2SpriteTextLabel(subKey.avatarId, isday);
    const std::string remark = subKey.optionDesc.value_or("");
    if (speaker.empty() && remark.empty())
        co_return;
    Show(*keywordCheckOptAvatarText, !speaker.empty());
    Show(*keywordCheckOptTrans, !remark.empty());
    keywordCheckOptAvatarText->color.a = 1;
    keywordCheckOptAvatarText->SetText(speaker);
    engine::Label& words = *keywordCheckOptDescText;
    if (speaker.empty()) {
        words.SetText(remark);
        words.color.a = 0;
        Show(words, true);
        co_await FadeGraphic(words, 1, 0.5s);
        co_return;
    }
    if (remark.empty()) {
        Show(words, false);
        words.SetText("");
        placeSpeakerBesideRemark();
        co_await engine::Delay(1000ms);
        co_return;
    }
    // A speaker says the remark: it is typed to the sound of typing.
    words.color.a = 1;
    Show(words, true);
    engine::TextTypewriter& writer = *keywordCheckOptDescTextByWord;
    // A CJK text needs fewer characters for the same content, so each takes twice as long: 40
    // characters at 0.03s and 80 letters at 0.015s both take 1.2s.
    const float delay = IsCJKLocale() ? 0.03f : 0.015f;
    writer.normalDelay = writer.middlePauseDelay = writer.longPauseDelay = delay;
    writer.ShowText(remark);
    placeSpeakerBesideRemark();
    {
        // The inner block ends the sound with the last character; otherwise it would run on
        // through the pause of a second below.
        const TypingSound typing;
        while (writer.IsShowingText())
            co_await engine::NextFrame();
    }
    co_await engine::Delay(1000ms);
}

engine::Task<> ZuroSceneController::ShowUnlock(const SubKeywordData& subKey, const MainKeywordData& unlockedKeyword) {
    progress->Open(subKey.unlock.value_or(""));
    const std::string keyword = unlockedKeyword.mainKey.value_or("");
    // Kept by its text, the same text that showKeywordList looks up and gives to the chip as its
    // name.
    pendingUnlockedKeywords.insert(keyword);
    // A question without a remark has left this block hidden, and the unlock line needs it shown.
    Show(*keywordCheckOptTrans, true);
    engine::Label& line = *keywordCheckOptUnlockText;
    line.SetText(fmt::format(fmt::runtime(UIStrings::解锁关键词), keyword));
    line.color.a = 0;
    Show(line, true);
    co_await FadeGraphic(line, 1, 0.5s);
}

// Shows the answer to a question asked before. It charges nothing, records nothing and saves
// nothing, and puts the statement back above the answer, which a first answer leaves out.
engine::Task<> ZuroSceneController::showKeywordResultChecked() {
    const SubKeywordData& question = keywordData->mainKeywords.at(mainKeyword).subKeys.at(subKeyword);
    const std::string remark = question.optionDesc.value_or("");
    keywordCheckDescText->SetText(question.answerStatement.value_or(""));
    keywordCheckOptAvatarText->SetText(Utils::AvatarId2SpriteTextLabel(question.avatarId, isday));
    keywordCheckOptDescText->SetText(RemarkText(remark, true, LayoutForLocale(CurrentLocale())));
    keywordResultDescText->SetText(AnswerWord(question.answerResult));
    keywordResultDescText->color.a = 1;
    keywordResultDescText->GetGameObject().GetTransform().localPosition = {0, 0};
    takeTaps(*keywordPageCg, false);
    Show(*keywordNavigateCg, false);
    Show(*keywordYesBtn, false);
    Show(*keywordNoBtn, false);
    keywordGoodBH->SetActive(false);

    co_await engine::Tweens::To(*keywordCg, &engine::CanvasGroup::alpha, 0.0f, 0.3s);
    Show(*keywordCg, false);
    keywordResultCg->alpha = 0;
    Show(*keywordResultCg, true);
    keywordCheckDescText->color.a = 1;
    Show(*keywordCheckDescText, true);
    Show(*keywordResultDescText, true);
    // Asked again, only the words stand: no speaker, no unlock line.
    Show(*keywordCheckOptAvatarText, false);
    Show(*keywordCheckOptTrans, !remark.empty());
    if (!remark.empty()) {
        keywordCheckOptDescText->color.a = 1;
        Show(*keywordCheckOptDescText, true);
        // The remark comes in from 100 to the right while the statement comes from 100 to the
        // left, and both reach their rest places within the panel's own 0.3s fade.
        placeRemarkBlock(remarkBlockRest + glm::vec2{100, 0});
        engine::Tweens::Move(*keywordCheckOptTrans, remarkBlockRest, 0.3s)
            .SetEase(engine::Ease::OutSine)
            .SetLink(*keywordCheckOptTrans);
    }
    Show(*keywordCheckOptUnlockText, false);
    descRect->localPosition = statementRest - glm::vec2{100, 0};
    engine::Tweens::Move(*descRect, statementRest, 0.3s).SetEase(engine::Ease::OutSine).SetLink(*descRect);
    co_await engine::Tweens::To(*keywordResultCg, &engine::CanvasGroup::alpha, 1.0f, 0.3s);

    // This flow runs outside the input gate, so it simply waits for the tap.
    takeTaps(*keywordPageCg, true);
    // The tap area is active only for the wait, and taps go off again right after it, so further
    // taps do nothing during the fade.
    Show(*KeywordResultClickAreaBtn, true);
    co_await KeywordResultClickAreaBtn->WaitForClick();
    Show(*KeywordResultClickAreaBtn, false);
    takeTaps(*keywordPageCg, false);
    co_await engine::Tweens::To(*keywordResultCg, &engine::CanvasGroup::alpha, 0.0f, 0.3s);
    Show(*keywordResultCg, false);
    // What this view switched on is switched off again, so that the next result does not begin
    // with it.
    Show(*keywordCheckOptTrans, false);
    Show(*keywordCheckDescText, false);
    co_await showKeywordAnimOnClick(false);
}

// The main keyword is kept, so the player returns to the same list of sub keywords and may ask
// another one; the question refused stays unasked.
engine::Task<> ZuroSceneController::onKeywordNoBtnClickedAsync() {
    SoundCue::Play("click1");
    Show(*keywordYesBtn, false);
    Show(*keywordNoBtn, false);
    co_await engine::Tweens::To(*keywordYesNOCg, &engine::CanvasGroup::alpha, 0.0f, 0.2s);
    showPanel(*keywordYesNOCg, false);
    co_await showKeywordAnimOnClick(true);
}
