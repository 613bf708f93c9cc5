/*
 * Runs the page on which a player picks a story from a chapter. ShowStoryPage hides the page,
 * binds the cards to the chapter's stories, then brings in the cards and the host one after
 * another. A click on a card comes back through its callback to OnStoryItemClicked, which opens a
 * sealed story, lets the host speak and leave, and loads the puzzle scene. The page serves both
 * the title and the puzzle scene, and the active scene decides its wording, voice and background.
 * Looks come from the story's record in GlobalData, titles and difficulty from the tables in
 * GlobalDB.
 */
#include "scenes/StorySelectionUI.h"

#include "scenes/ChapterSelectionUI.h"
#include "scenes/TitleSceneController.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalDB.h"
#include "state/GlobalData.h"
#include "state/UIStrings.h"
#include "ui/InputBlocker.h"
#include "ui/SoundCue.h"

#include "core/Utils.h"
#include "engine/Format.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "novel/text/ManagedText.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Shown in the player's language: each is the record of its name in the document "UI".
const novel::ManagedTextFields::Registration storySelectionUITexts{{"故事选择文本", &StorySelectionUI::故事选择文本},
                                                                   {"故事开始文本", &StorySelectionUI::故事开始文本},
                                                                   {"故事继续文本", &StorySelectionUI::故事继续文本},
                                                                   {"继续开始文本", &StorySelectionUI::继续开始文本}};

} // namespace

VRELLIN_COMPONENT(StoryItemBehavior) {
    VRELLIN_FIELD(cleanMarkObj);
    VRELLIN_FIELD(piecesSk);
    VRELLIN_FIELD(pieceLockIconObj);
    VRELLIN_FIELD(bgLockedImg);
    VRELLIN_FIELD(bgPreviewImg);
    VRELLIN_FIELD(storyTitleText);
    VRELLIN_FIELD(difficultCg);
    VRELLIN_FIELD(difficultStarList);
    VRELLIN_FIELD(storyItemBtn);
    VRELLIN_FIELD(frame);
    VRELLIN_FIELD(storyPreviewEffectSetter);
}

VRELLIN_COMPONENT(StoryAvatarBehavior) {
    VRELLIN_FIELD(selImg);
    VRELLIN_FIELD(speakImg);
    VRELLIN_FIELD(printerFrame);
    VRELLIN_FIELD(content);
}

VRELLIN_COMPONENT(StorySelectionUI) {
    VRELLIN_INHERIT(QKCustomUI);
    VRELLIN_FIELD(backBtn);
    VRELLIN_FIELD(storyAvatar);
    VRELLIN_FIELD(bgImg);
}

namespace {

// One id shared by the avatar's tweens, so that a new entrance or exit can stop whatever the
// previous one left running.
const char* const AvatarTween = "AvatarTween";
engine::Handle<StorySelectionUI> current;

bool InPuzzleScene() {
    return engine::SceneManager::Instance().ActiveScene().Name() == "Zuro";
}

void SetAlpha(engine::Graphic& graphic, float alpha) {
    graphic.color.a = alpha;
}

// The tween holds a reference to the graphic, so the graphic must outlive it. It starts from the
// alpha at hand: callers set that first.
engine::Tween FadeGraphic(engine::Graphic& graphic, float alpha, std::chrono::duration<float> duration) {
    return engine::Tweens::To<float>([&graphic] { return graphic.color.a; },
                                     [&graphic](float a) { graphic.color.a = a; }, alpha,
                                     engine::Seconds(duration.count()));
}

/// A cover picture for a story: its own preview when one is drawn, else the picture of its story page.
std::string CoverOf(const std::string& storyId) {
    // For story "7" whose row names "12.jpg", "Stage/Preview/7" is tried first, then
    // "Stage/BG/12". A name without a dot is used whole, since substr then runs to the end. With
    // neither in the catalogue the result is empty.
    auto& catalogue = engine::Catalogue::Instance();
    if (const std::string preview = "Stage/Preview/" + storyId; catalogue.Contains(preview))
        return preview;
    if (auto* row = GlobalDB::Instance()->StorysFlowData->TryGetValue(storyId); row && row->bg) {
        // Rows name the picture with its file ending ("12.jpg").
        const std::string page = "Stage/BG/" + row->bg->substr(0, row->bg->find('.'));
        if (catalogue.Contains(page))
            return page;
    }
    return {};
}

} // namespace

void StoryItemBehavior::Awake() {
    cg = GetComponent<engine::CanvasGroup>();
    if (storyItemBtn)
        storyItemBtn->onClick.Add(*this, &StoryItemBehavior::OnButtonClick);
}

void StoryItemBehavior::OnDestroy() {
    if (storyItemBtn)
        storyItemBtn->onClick.Remove(*this, &StoryItemBehavior::OnButtonClick);
}

// Adds the canvas group on first need, so a card built without one can still fade.
engine::CanvasGroup& StoryItemBehavior::group() {
    if (!cg)
        cg = &GetGameObject().AddComponent<engine::CanvasGroup>();
    return *cg;
}

void StoryItemBehavior::OnButtonClick() {
    if (onClick)
        onClick(*this);
}

// The story must have a record in storyInfos, as at() throws otherwise. The key has to be set
// before the title is refreshed, because the title is looked up by it.
void StoryItemBehavior::Init(const std::string& storyId, const std::string& cover) {
    key = storyId;
    GetGameObject().SetName(storyId);
    const auto& info = GlobalData::Instance()->storyInfos.at(storyId);
    // The clear flag is tested before the lock: a cleared story with locked at 1 still shows open.
    if (info.clear)
        SetUnlocked(true);
    else if (info.locked > 0)
        SetLocked();
    else if (info.locked == 0)
        SetUnlocked(false);
    RefreshLocalizedTitle();
    SetDifficult((*GlobalDB::Instance()->StorysFlowData)[storyId].difficult);
    if (bgPreviewImg)
        bgPreviewImg->sprite = engine::AssetName{cover};
}

void StoryItemBehavior::revealCover(float amount) {
    // The effect's progress runs against the amount shown: an amount of 0.25 gives a progress of
    // 0.75.
    if (storyPreviewEffectSetter)
        storyPreviewEffectSetter->SetProgress(1 - amount);
}

void StoryItemBehavior::SetUnlocked(bool clear) {
    showSeal(false, clear);
}

void StoryItemBehavior::SetLocked() {
    showSeal(true, false);
}

void StoryItemBehavior::showSeal(bool sealed, bool clear) {
    if (bgLockedImg) {
        bgLockedImg->GetGameObject().SetActive(sealed);
        // ShowUnlockAnim leaves this picture fully transparent, so its alpha must be restored
        // before the card can show a seal again.
        SetAlpha(*bgLockedImg, 1);
    }
    if (pieceLockIconObj)
        pieceLockIconObj->SetActive(false);
    if (cleanMarkObj)
        cleanMarkObj->SetActive(clear);
    revealCover(sealed ? 0 : 1);
    // Cards are reused across chapters: a card sealed for one chapter must show its stars again for the next.
    if (difficultCg)
        difficultCg->alpha = sealed ? 0 : 1;
}

// With difficulty 3 and five stars, indices 0 to 2 are on and 3 and 4 off. A difficulty beyond the
// list lights them all; zero lights none.
void StoryItemBehavior::SetDifficult(int difficult) {
    for (int i = 0; i < static_cast<int>(difficultStarList.size()); ++i)
        if (auto& star = difficultStarList[i])
            star->SetActive(i < difficult);
}

void StoryItemBehavior::RefreshLocalizedTitle() {
    // A card not yet bound to a story has no key; a change of language can reach it all the same.
    if (key.empty() || !storyTitleText)
        return;
    auto* db = GlobalDB::Instance();
    const auto& row = (*db->StorysFlowData)[key];
    // The index is raised by one for display, so index 0 reads "1.". A row without an id is looked
    // up by the card's key.
    const int place = db->ChaptersData->GetChapterAndInd(row.id.value_or(key)).second + 1;
    storyTitleText->SetText(engine::Format("{0}.{1}", place, row.title.value_or("")));
}

engine::Task<> StoryItemBehavior::ShowEntranceAnim(float duration) {
    const auto seconds = engine::Seconds(duration);
    auto& canvas = group();
    canvas.alpha = 0;
    engine::Tweens::To(canvas, &engine::CanvasGroup::alpha, 1.0f, seconds);
    if (!frame)
        co_return;
    // Stops an entrance still running on this frame, which would otherwise pull against the new
    // one over position and scale.
    engine::Tweens::KillLinked(*frame);
    frame->localPosition = {-60, 60};
    frame->localScale = {1.05f, 1.05f};
    // Height and side movement are separate tweens because their easing differs: y settles
    // smoothly while x overshoots and swings back.
    engine::Tweens::To<float>([f = frame] { return f->localPosition.y; },
                              [f = frame](float y) { f->localPosition.y = y; }, 0.0f, seconds)
        .SetEase(engine::Ease::OutSine)
        .SetLink(*frame);
    engine::Tweens::To<float>([f = frame] { return f->localPosition.x; },
                              [f = frame](float x) { f->localPosition.x = x; }, 0.0f, seconds)
        .SetEase(engine::Ease::OutBack)
        .SetLink(*frame);
    // Waiting for the scale alone is enough, since the three frame tweens share one duration. A
    // card without a frame has returned above while its fade is still running.
    co_await engine::Tweens::Scale(*frame, {1, 1}, seconds).SetEase(engine::Ease::OutBack).SetLink(*frame);
}

// Plays the opening in order: the cover grows in over 0.8 seconds, then after a pause the stars
// arrive, and the seal object is switched off. It changes the look only; the caller updates the
// record.
engine::Task<> StoryItemBehavior::ShowUnlockAnim() {
    SoundCue::Play("suspect");
    if (bgLockedImg) {
        bgLockedImg->GetGameObject().SetActive(true);
        // The seal picture is made transparent at once, so what the player sees is the dissolve on
        // the cover.
        SetAlpha(*bgLockedImg, 0);
    }
    revealCover(0);
    // The getter is a constant because the effect is only written to, never read back: the amount
    // always runs from 0 to 1.
    co_await engine::Tweens::To<float>([] { return 0.0f; }, [this](float amount) { revealCover(amount); }, 1.0f,
                                       engine::Seconds(0.8f))
        .SetEase(engine::Ease::InSine)
        .SetLink(GetGameObject());
    co_await engine::Delay(500ms);
    co_await ShowDiffultAnim();
    if (bgLockedImg)
        bgLockedImg->GetGameObject().SetActive(false);
    co_await engine::Delay(500ms);
}

engine::Task<> StoryItemBehavior::ShowPieceAnim() {
    if (pieceLockIconObj)
        pieceLockIconObj->SetActive(false);
    if (piecesSk) {
        piecesSk->GetGameObject().SetActive(true);
        if (piecesSk->HasSkeleton()) {
            piecesSk->GetSkeleton().SetToSetupPose();
            piecesSk->State().SetAnimation(0, "show", false);
            piecesSk->Step(0);
        }
    }
    // A fixed wait, not tied to the length of the animation; it passes even on a card without a
    // skeleton.
    co_await engine::Delay(800ms);
}

// Stars are switched off first, so the group fades in empty and the stars then pop up one by one.
// Without the group the stars keep their state.
engine::Task<> StoryItemBehavior::ShowDiffultAnim() {
    if (!difficultCg)
        co_return;
    difficultCg->alpha = 0;
    SoundCue::Play("di2");
    for (auto& star : difficultStarList)
        if (star)
            star->SetActive(false);
    co_await engine::Tweens::To(*difficultCg, &engine::CanvasGroup::alpha, 1.0f, engine::Seconds(0.5f));
    const int difficult = (*GlobalDB::Instance()->StorysFlowData)[key].difficult;
    for (int i = 0; i < difficult && i < static_cast<int>(difficultStarList.size()); ++i) {
        auto& star = difficultStarList[i];
        if (!star)
            continue;
        SoundCue::Play("di3");
        auto& place = star->GetTransform();
        // Size and angle are set before the star is switched on, so it doesn't flash at full size.
        place.localScale = {0, 0};
        place.localRotation = 30;
        star->SetActive(true);
        engine::Tweens::Rotate(place, 0, engine::Seconds(0.5f)).SetEase(engine::Ease::OutBack).SetLink(*star);
        engine::Tweens::Scale(place, {1, 1}, engine::Seconds(0.5f)).SetEase(engine::Ease::OutBack).SetLink(*star);
        // Stars overlap: each spins for 500 ms but the next starts after 200. Three stars start at
        // 0, 200 and 400 ms, the last settles at 900, and the closing wait ends at 1100.
        co_await engine::Delay(200ms);
    }
    co_await engine::Delay(500ms);
}

void StoryAvatarBehavior::Awake() {
    if (content)
        textAnimator = content->GetComponent<engine::TextTypewriter>();
    // The resting places are read once, before any tween moves the pictures. ChangeVisible returns
    // to them and measures its slides from them.
    if (selImg)
        selImgStartPos = selImg->GetGameObject().GetTransform().localPosition;
    if (speakImg)
        speakImgStartPos = speakImg->GetGameObject().GetTransform().localPosition;
}

// Swaps the pictures without animation. Alpha is set to full because a fade cut short may have
// left it anywhere below.
void StoryAvatarBehavior::SetSel() {
    if (selImg) {
        SetAlpha(*selImg, 1);
        selImg->GetGameObject().SetActive(true);
    }
    if (speakImg)
        speakImg->GetGameObject().SetActive(false);
}

void StoryAvatarBehavior::SetSpeak() {
    if (speakImg) {
        // The exit in ChangeVisible fades this picture to 0, so switching the object on would not
        // be enough to show it again.
        SetAlpha(*speakImg, 1);
        speakImg->GetGameObject().SetActive(true);
    }
    if (selImg)
        selImg->GetGameObject().SetActive(false);
}

// Enters in the choosing pose and leaves in the speaking one, whichever was showing. Both pictures
// are first put back in place, as a stopped slide could have left them part of the way. Without a
// printer frame nothing more happens.
engine::Task<> StoryAvatarBehavior::ChangeVisible(bool show, float duration) {
    engine::Tweens::Kill(AvatarTween);
    if (selImg)
        selImg->GetGameObject().GetTransform().localPosition = selImgStartPos;
    if (speakImg)
        speakImg->GetGameObject().GetTransform().localPosition = speakImgStartPos;
    if (!printerFrame)
        co_return;
    const auto seconds = engine::Seconds(duration);
    auto& frameObject = printerFrame->GetGameObject();
    auto& frameTransform = frameObject.GetTransform();
    frameObject.SetActive(true);
    if (show) {
        SetSel();
        if (selImg) {
            auto& pose = selImg->GetGameObject().GetTransform();
            // Starts 200 units left of the resting place; the exit below slides out by the same
            // distance.
            pose.localPosition.x = selImgStartPos.x - 200;
            engine::Tweens::Move(pose, selImgStartPos, seconds).SetEase(engine::Ease::OutBack).SetId(AvatarTween);
            SetAlpha(*selImg, 0);
            FadeGraphic(*selImg, 1, std::chrono::duration<float>(duration))
                .SetEase(engine::Ease::OutSine)
                .SetId(AvatarTween);
        }
        // Must be 0 before the fade is built, otherwise a frame already visible would have nothing
        // to fade from.
        SetAlpha(*printerFrame, 0);
        FadeGraphic(*printerFrame, 1, std::chrono::duration<float>(duration))
            .SetEase(engine::Ease::OutSine)
            .SetId(AvatarTween);
        frameTransform.localRotation = -90;
        co_await engine::Tweens::Rotate(frameTransform, 0, seconds).SetEase(engine::Ease::OutBack).SetId(AvatarTween);
        co_return;
    }
    SetSpeak();
    if (speakImg) {
        auto& pose = speakImg->GetGameObject().GetTransform();
        engine::Tweens::Move(pose, {speakImgStartPos.x - 200, speakImgStartPos.y}, seconds)
            .SetEase(engine::Ease::InBack)
            .SetId(AvatarTween);
        FadeGraphic(*speakImg, 0, std::chrono::duration<float>(duration))
            .SetEase(engine::Ease::OutSine)
            .SetId(AvatarTween);
    }
    FadeGraphic(*printerFrame, 0, std::chrono::duration<float>(duration))
        .SetEase(engine::Ease::OutSine)
        .SetId(AvatarTween);
    frameTransform.localRotation = 0;
    // The objects are switched off after this wait, so that the slide, the fades and the turn, all
    // of one duration, can be seen.
    co_await engine::Tweens::Rotate(frameTransform, -90, seconds).SetEase(engine::Ease::InBack).SetId(AvatarTween);
    if (speakImg)
        speakImg->GetGameObject().SetActive(false);
    frameObject.SetActive(false);
}

// Without a typewriter the whole line appears at once.
void StoryAvatarBehavior::SpeakNoWait(std::string text) {
    if (textAnimator) {
        // Chinese is typed a little slower than Latin letters, and the host does not stop at punctuation.
        const float wait = Utils::IsCJKLocale() ? 0.03f : 0.02f;
        textAnimator->normalDelay = textAnimator->middlePauseDelay = textAnimator->longPauseDelay = wait;
        textAnimator->ShowText(std::move(text));
    } else if (content)
        content->SetText(std::move(text));
}

engine::Task<> StoryAvatarBehavior::Speak(std::string text) {
    SpeakNoWait(std::move(text));
    // Checked once a frame. The handle is tested each time because the typewriter may be gone
    // after a wait; without one the task ends immediately.
    while (textAnimator && textAnimator->IsShowingText())
        co_await engine::NextFrame();
}

void StoryAvatarBehavior::StopSpeak() {
    // Typing stops before the text is cleared, so the typewriter is not left working on an emptied
    // label.
    if (textAnimator)
        textAnimator->StopShowingText();
    Clean();
}

void StoryAvatarBehavior::Clean() {
    if (content)
        content->SetText("");
}

StorySelectionUI* StorySelectionUI::Current() {
    return current.Get();
}

void StorySelectionUI::Awake() {
    QKCustomUI::Awake();
    // The page that wakes last takes over from an earlier one.
    current = this;
    if (backBtn)
        backBtn->onClick.Add(*this, &StorySelectionUI::OnReturnBtnClicked);
}

void StorySelectionUI::OnDestroy() {
    if (backBtn)
        backBtn->onClick.Remove(*this, &StorySelectionUI::OnReturnBtnClicked);
}

bool StorySelectionUI::IsDay() const {
    return GlobalData::Instance()->isDay;
}

std::string StorySelectionUI::StoryLoadArg(const std::string& storyId) {
    // Story "12" gives ":12;loading:2.5".
    return ":" + storyId + ";loading:2.5";
}

std::string StorySelectionUI::OpeningVoice(bool inPuzzle, bool isDay) {
    // Gives "Sys/day_sel" for a first choice by day and "Sys/night_continue1" over the puzzle
    // scene by night.
    return std::string("Sys/") + (isDay ? "day_" : "night_") + (inPuzzle ? "continue1" : "sel");
}

std::string StorySelectionUI::StartingVoice(bool inPuzzle, bool isDay) {
    // Pairs with OpeningVoice: "Sys/day_start" answers "Sys/day_sel", and "continue2" answers
    // "continue1".
    return std::string("Sys/") + (isDay ? "day_" : "night_") + (inPuzzle ? "continue2" : "start");
}

void StorySelectionUI::setReturnLabel(bool inPuzzle) {
    if (!backBtn)
        return;
    if (auto* label = backBtn->GetGameObject().GetComponentInChildren<engine::Label>(true))
        label->SetText(inPuzzle ? UIStrings::返回主界面 : UIStrings::返回);
}

engine::Task<> StorySelectionUI::ShowStoryPage(std::string chapterId) {
    SoundCue::Play("openbook1");
    const bool inPuzzle = InPuzzleScene();
    setReturnLabel(inPuzzle);
    InputBlocker blocker;
    // Hidden with no duration, so the cards are rebound out of sight.
    co_await ChangeVisibility(false, 0);

    const auto& stories = (*GlobalDB::Instance()->ChaptersData)[chapterId].storyRef;
    if (storyAvatar) {
        storyAvatar->Clean();
        storyAvatar->GetGameObject().SetActive(false);
    }
    if (bgImg)
        bgImg->GetGameObject().SetActive(inPuzzle);
    // The cards are gathered from the children once and reused for every later chapter.
    if (!collected) {
        for (auto* item : GetGameObject().GetComponentsInChildren<StoryItemBehavior>(true))
            storyItems.emplace_back(item);
        collected = true;
    }
    // Cards and stories are paired by index, stopping at the shorter list.
    for (std::size_t i = 0; i < storyItems.size() && i < stories.size(); ++i) {
        auto& item = storyItems[i];
        item->Init(stories[i], CoverOf(stories[i]));
        // Frames stay off while the page itself appears; each is switched on below as its entrance
        // begins.
        if (item->frame)
            item->frame->GetGameObject().SetActive(false);
        item->onClick = [this](StoryItemBehavior& picked) { handleItemClick(picked); };
    }
    co_await ChangeVisibility(true);

    for (auto& item : storyItems) {
        if (item->frame)
            item->frame->GetGameObject().SetActive(true);
        item->ShowEntranceAnim(0.5f).Forget();
        // Entrances last 500 ms but start 150 ms apart, so they overlap: three cards start at 0,
        // 150 and 300 ms, and the host follows at 450.
        co_await engine::Delay(150ms);
    }
    if (storyAvatar) {
        storyAvatar->GetGameObject().SetActive(true);
        storyAvatar->SetSel();
        if (auto* root = GlobalBehavior::Instance())
            root->PlayVoice(OpeningVoice(inPuzzle, IsDay()));
        // The voice starts with the host's entrance, the typed line only once the host has
        // arrived.
        co_await storyAvatar->ChangeVisible(true, 0.5f);
        storyAvatar->SpeakNoWait(inPuzzle ? 故事继续文本 : 故事选择文本);
    }
}

// The handle and the id are held by value, since the coroutine goes on after the click has
// returned.
engine::Task<> StorySelectionUI::OnStoryItemClicked(engine::Handle<StoryItemBehavior> item) {
    const bool inPuzzle = InPuzzleScene();
    const std::string storyId = item->Key();
    auto& info = GlobalData::Instance()->storyInfos.at(storyId);
    {
        InputBlocker blocker;
        // Only a story still sealed and not cleared plays the opening. The record is changed
        // before the animation, so the story counts as opened even while it plays.
        if (info.locked >= 1 && !info.clear) {
            info.locked = 0;
            co_await item->ShowUnlockAnim();
        }
        if (storyAvatar) {
            storyAvatar->StopSpeak();
            // A duration of 0 puts the host in place without a visible entrance. It also selects
            // the choosing pose, so SetSpeak has to come after it.
            co_await storyAvatar->ChangeVisible(true, 0);
            storyAvatar->SetSpeak();
            setReturnLabel(inPuzzle);
            if (auto* root = GlobalBehavior::Instance())
                root->PlayVoice(StartingVoice(inPuzzle, IsDay()));
            storyAvatar->SpeakNoWait(inPuzzle ? 继续开始文本 : 故事开始文本);
        }
        // Leaves the line on screen for 1.5 seconds before the music stops and the host goes.
        co_await engine::Delay(1500ms);
        if (auto* root = GlobalBehavior::Instance(); root && root->stopMusic)
            root->stopMusic(2);
        if (storyAvatar)
            co_await storyAvatar->ChangeVisible(false, 0.6f);
    }
    // The blocker's scope has ended here, before the scene load is requested.
    if (auto* root = GlobalBehavior::Instance())
        root->LoadSceneAndRunScenario("Zuro", SceneLoadMode::None, StoryLoadArg(storyId));
    Hide();
}

engine::Task<> StorySelectionUI::HandleLocaleChanged(std::string locale) {
    // A hidden page needs no refresh, as ShowStoryPage sets title, label and line anew. The base
    // class is told either way.
    if (Visible() && collected) {
        const bool inPuzzle = InPuzzleScene();
        for (auto& item : storyItems)
            if (item)
                item->RefreshLocalizedTitle();
        setReturnLabel(inPuzzle);
        if (storyAvatar)
            storyAvatar->SpeakNoWait(inPuzzle ? 故事继续文本 : 故事选择文本);
    }
    co_await QKCustomUI::HandleLocaleChanged(std::move(locale));
}

// In the title scene the chapter page comes back and no scene is loaded; from any other scene the
// title is loaded. The page hides in each case, even without a root.
void StorySelectionUI::OnReturnBtnClicked() {
    auto* root = GlobalBehavior::Instance();
    if (root && root->SceneName == "Title") {
        if (auto* title = dynamic_cast<TitleSceneController*>(root->CurrentSceneController))
            if (auto* chapters = title->ChapterSelectionUI())
                chapters->ShowAnim().Forget();
    } else if (root) {
        SoundCue::Play("click1");
        root->LoadSceneAndRunScenario("Title", SceneLoadMode::ReturnFromZuro, "loading:2.5");
    }
    Hide();
}
