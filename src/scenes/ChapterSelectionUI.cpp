/*
 * Shows the chapters as a row of cards, lets the player open one, and announces newly unlocked
 * chapters. The page initialises its cards from the saved progress on every opening, then brings
 * them in one after another; a click marks the card, runs the callback the page gave it and opens
 * the story page for its key. The key is the name of the card's object, and texts, pictures and
 * lock state all hang on it. Cards must be initialised before they animate, since that is when
 * their rest positions are taken.
 */
#include "scenes/ChapterSelectionUI.h"

#include "scenes/FadeScreen.h"
#include "scenes/StorySelectionUI.h"
#include "scenes/TitleBackgroundUI.h"
#include "scenes/TitleMainMenuItem.h"
#include "state/GlobalDB.h"
#include "state/GlobalData.h"
#include "state/ProgressEffects.h"
#include "state/UIStrings.h"
#include "story/ui/QKUIManager.h"
#include "ui/InputBlocker.h"
#include "ui/SoundCue.h"

#include "core/EventBus/EventBus.h"
#include "core/EventBus/Events/GameEvents.h"
#include "engine/Format.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/EventSystem.h"
#include "novel/text/ManagedText.h"

#include <chrono>
#include <cstdint>

using namespace std::chrono_literals;

namespace {

// Shown in the player's language: each is the record of its name in the document "UI".
const novel::ManagedTextFields::Registration chapterSelectionUITexts{
    {"已锁定", &ChapterSelectionItem::已锁定},         {"章节完成进度", &ChapterSelectionItem::章节完成进度},
    {"昼之章其壹", &ChapterSelectionItem::昼之章其壹}, {"昼之章其贰", &ChapterSelectionItem::昼之章其贰},
    {"昼之章其叁", &ChapterSelectionItem::昼之章其叁}, {"昼之章其肆", &ChapterSelectionItem::昼之章其肆},
    {"夜之章其壹", &ChapterSelectionItem::夜之章其壹}, {"夜之章其贰", &ChapterSelectionItem::夜之章其贰},
    {"夜之章其叁", &ChapterSelectionItem::夜之章其叁}, {"夜之章其肆", &ChapterSelectionItem::夜之章其肆}};

} // namespace

VRELLIN_COMPONENT(ChapterSelectionItem) {
    VRELLIN_FIELD(leftWing);
    VRELLIN_FIELD(rightWing);
    VRELLIN_FIELD(bgSelected);
    VRELLIN_FIELD(bgLocked);
    VRELLIN_FIELD(bgDeselected);
    VRELLIN_FIELD(bgRoot);
    VRELLIN_FIELD(shadow);
    VRELLIN_FIELD(chapterProgressText);
    VRELLIN_FIELD(rootCanvasGroup);
}

VRELLIN_COMPONENT(ChapterSelectionUI) {
    VRELLIN_INHERIT(QKCustomUI);
    VRELLIN_FIELD(statText);
    VRELLIN_FIELD(closeBtn);
    VRELLIN_FIELD(overlayCanvasGroup);
    VRELLIN_FIELD(chapterItemList);
}

namespace {

constexpr auto CardTween = 0.4s;
constexpr float CardRise = 48;
// Both offsets are relative to the shadow's rest position.
const glm::vec2 ShadowStart{20, 20};
const glm::vec2 ShadowSettle{5, 5};

void SetActive(const engine::Handle<engine::Image>& image, bool active) {
    if (image)
        image->GetGameObject().SetActive(active);
}

} // namespace

// The table holds pointers to the localised strings, not copies, so a change of language shows up
// without rebuilding it. "5" gives the first night chapter; an id outside the table comes back
// unchanged.
std::string ChapterSelectionItem::GetChapterDisplayName(const std::string& chapterId) {
    static const std::pair<const char*, std::string*> names[] = {
        {"1", &昼之章其壹}, {"2", &昼之章其贰}, {"3", &昼之章其叁}, {"4", &昼之章其肆},
        {"5", &夜之章其壹}, {"6", &夜之章其贰}, {"7", &夜之章其叁}, {"8", &夜之章其肆},
    };
    for (const auto& [id, name] : names)
        if (chapterId == id)
            return *name;
    return chapterId;
}

// Finds the canvas group on first use, adding one if the object has none, and keeps it in the
// field, so callers can rely on a valid reference.
engine::CanvasGroup& ChapterSelectionItem::group() {
    if (!rootCanvasGroup) {
        auto* found = GetComponent<engine::CanvasGroup>();
        rootCanvasGroup = found ? found : &GetGameObject().AddComponent<engine::CanvasGroup>();
    }
    return *rootCanvasGroup;
}

// The card's address as text: unique among living cards, so killing tweens by this id leaves the
// other cards' animations running.
std::string ChapterSelectionItem::tweenId() const {
    return std::to_string(reinterpret_cast<std::uintptr_t>(this));
}

// Runs on every opening of the page, so each step must bear repeating on a card that was already
// set up.
void ChapterSelectionItem::Init(std::function<void()> onClicked) {
    key = GetGameObject().Name();
    btn = GetComponent<engine::Button>();
    btnLabel = btn ? btn->GetGameObject().GetComponentInChildren<engine::Label>(true) : nullptr;
    if (btn) {
        // Without the clear, a card opened twice would answer one click twice. It also drops
        // listeners added elsewhere, so those would have to be added after Init.
        btn->onClick.Clear();
        btn->onClick.Add(*this, &ChapterSelectionItem::onButtonClicked);
    }
    // Keeps the card invisible until its turn in the staggered entrance.
    group().alpha = 0;
    showPicture();

    // The object's name must be a known chapter id, since at() throws on a missing key.
    const bool open = GlobalData::Instance()->chapterInfos.at(key).Unlocked;
    if (btn)
        btn->interactable = open;
    if (btnLabel)
        btnLabel->SetText(open ? GetChapterDisplayName(key) : 已锁定);
    if (chapterProgressText)
        chapterProgressText->GetGameObject().SetActive(open);
    if (open) {
        writeProgress();
        SetDeseleted();
    } else {
        SetDisabled();
    }

    onChapterButtonClicked = std::move(onClicked);
    // Rest positions are taken once: a card reopened after its entrance would otherwise drift by the shadow's settle.
    if (!bgRectInitialPosY) {
        // Being set also marks the shadow's rest position as taken, so both are captured on the
        // first Init only.
        bgRectInitialPosY = bgRoot ? bgRoot->localPosition.y : 0;
        if (shadow)
            shadowRectInitialPos = shadow->localPosition;
    }
}

void ChapterSelectionItem::writeProgress() {
    if (!chapterProgressText)
        return;
    const auto [cleared, total] = GlobalData::Instance()->GetChapterClearCount(key);
    chapterProgressText->SetText(UIStrings::Format(章节完成进度, cleared, total));
}

void ChapterSelectionItem::RefreshLocalizedText() {
    // An empty key means Init has not run yet, so there is no chapter to look up.
    if (!btnLabel || key.empty())
        return;
    if (GlobalData::Instance()->chapterInfos.at(key).Unlocked) {
        btnLabel->SetText(GetChapterDisplayName(key));
        writeProgress();
    } else {
        btnLabel->SetText(已锁定);
    }
}

void ChapterSelectionItem::showPicture() {
    // The open, locked and picked looks are one picture in different light.
    for (const auto& background : {bgDeselected, bgLocked, bgSelected})
        if (background)
            background->sprite.name = CardPicture(key);
}

// Callers pass exactly one true flag, so one background shows at a time. The wings belong to the
// selected look and start their animation anew on each selection, after their object has been
// activated.
void ChapterSelectionItem::showBackgrounds(bool deselected, bool locked, bool selected) {
    SetActive(bgDeselected, deselected);
    SetActive(bgLocked, locked);
    SetActive(bgSelected, selected);
    for (const auto& wing : {leftWing, rightWing}) {
        if (!wing)
            continue;
        wing->GetGameObject().SetActive(selected);
        if (selected && wing->HasSkeleton())
            wing->State().SetAnimation(0, "默认", false);
    }
}

// Leaves the button's interactable flag alone, unlike the other two looks, which set it.
void ChapterSelectionItem::SetSelected() {
    showBackgrounds(false, false, true);
}

void ChapterSelectionItem::SetDeseleted() {
    showBackgrounds(true, false, false);
    if (btn)
        btn->interactable = true;
}

void ChapterSelectionItem::SetDisabled() {
    showBackgrounds(false, true, false);
    if (btn)
        btn->interactable = false;
}

// Plays the entrance from fixed starting values, so it looks the same whatever state an earlier
// animation left. With a rest height of 100 the card starts at 148 and moves to 100 while it fades
// in.
void ChapterSelectionItem::ShowAnime() {
    const std::string id = tweenId();
    // Stops a hide still in progress, which would otherwise fight over the same alpha and
    // position.
    engine::Tweens::Kill(id);
    auto& canvas = group();
    canvas.alpha = 0;
    engine::Tweens::To(canvas, &engine::CanvasGroup::alpha, 1.0f, CardTween).SetId(id);
    const float restY = bgRectInitialPosY.value_or(0);
    if (bgRoot) {
        bgRoot->localPosition.y = restY + CardRise;
        engine::Tweens::Move(*bgRoot, {bgRoot->localPosition.x, restY}, CardTween)
            .SetEase(engine::Ease::OutSine)
            .SetId(id);
    }
    if (shadow) {
        // The shadow goes from 20 to 5 units off its rest on both axes and stays there, so its
        // position after an entrance is not its rest position.
        shadow->localPosition = shadowRectInitialPos + ShadowStart;
        engine::Tweens::Move(*shadow, shadowRectInitialPos + ShadowSettle, CardTween)
            .SetEase(engine::Ease::OutSine)
            .SetId(id);
    }
}

// Mirrors the entrance: the card is first put in its fully shown state, then fades out while
// moving 48 units off its rest height. The object stays active, and the next ShowAnime sets the
// position again.
void ChapterSelectionItem::HideAnime() {
    const std::string id = tweenId();
    engine::Tweens::Kill(id);
    auto& canvas = group();
    canvas.alpha = 1;
    engine::Tweens::To(canvas, &engine::CanvasGroup::alpha, 0.0f, CardTween).SetId(id);
    const float restY = bgRectInitialPosY.value_or(0);
    if (bgRoot) {
        bgRoot->localPosition.y = restY;
        engine::Tweens::Move(*bgRoot, {bgRoot->localPosition.x, restY + CardRise}, CardTween)
            .SetEase(engine::Ease::OutSine)
            .SetId(id);
    }
    // The shadow returns to rest at once, without a tween; the killed entrance may have left it
    // anywhere on its way.
    if (shadow)
        shadow->localPosition = shadowRectInitialPos;
}

engine::Task<> ChapterSelectionItem::onChapterItemClicked() {
    {
        // Scoped to this block, so input is released before the story page is awaited; held any
        // longer, it would block the page the player is meant to use.
        InputBlocker blocker;
        SoundCue::Play("click_cute");
        SetSelected();
        // Gives the selected look a second on screen before the cards are told to leave.
        co_await engine::Delay(1000ms);
        if (onChapterButtonClicked)
            onChapterButtonClicked();
    }
    if (auto* page = StorySelectionUI::Current())
        co_await page->ShowStoryPage(key);
    // Reached once the awaited story page call has finished, or at once if there is no such page,
    // so the card does not stay marked as picked.
    SetDeseleted();
}

void ChapterSelectionUI::Awake() {
    QKCustomUI::Awake();
    if (closeBtn)
        closeBtn->onClick.Add(*this, &ChapterSelectionUI::onCloseClicked);
}

void ChapterSelectionUI::OnDestroy() {
    if (closeBtn)
        closeBtn->onClick.Remove(*this, &ChapterSelectionUI::onCloseClicked);
}

// The rate is a fraction: 0.25 is passed to the format as 25.
std::string ChapterSelectionUI::StatisticsLine(float clearRate, int askCount, int judgeCount) {
    return engine::Format(UIStrings::故事完成度, clearRate * 100.0, askCount, judgeCount);
}

// Everything is set up before the entrance starts: ShowAnim relies on the rest positions and the
// zero alpha that Init leaves behind.
void ChapterSelectionUI::ShowChapterSelection() {
    if (auto* ui = QKUIManager::Current(); auto* status = ui ? ui->GetUI("TitleStatusUI") : nullptr)
        status->Hide();
    ChangeVisibility(true, 0).Forget();
    if (!chapterItemList.empty() && chapterItemList.front())
        engine::EventSystem::Instance().SetSelected(&chapterItemList.front()->GetGameObject());
    // Each card gets the page's HideAnim as its callback, so picking one card sends the whole row
    // away.
    for (auto& item : chapterItemList)
        if (item)
            item->Init([this] { HideAnim(); });
    writeStatistics();
    ShowAnim().Forget();
}

void ChapterSelectionUI::writeStatistics() {
    if (!statText)
        return;
    auto* record = GlobalData::Instance();
    const auto states = record->GetStoryPlayStatesAndRefresh();
    statText->GetGameObject().SetActive(true);
    statText->SetText(StatisticsLine(states.clearRate, record->KeywordAskCount, record->JudgeCount));
}

// A hidden page skips its own texts, because the next ShowChapterSelection writes them all again.
// The base class handles the change either way, and comes last because the locale is moved into
// it.
engine::Task<> ChapterSelectionUI::HandleLocaleChanged(std::string locale) {
    if (Visible()) {
        for (auto& item : chapterItemList)
            if (item)
                item->RefreshLocalizedText();
        writeStatistics();
    }
    co_await QKCustomUI::HandleLocaleChanged(std::move(locale));
}

// Cards start 150 ms apart but take 400 ms each, so neighbours overlap. With eight cards the last
// starts at 1050 ms and the coroutine ends at 1700 ms.
engine::Task<> ChapterSelectionUI::ShowAnim() {
    SoundCue::Play("openbook2");
    InputBlocker blocker;
    if (overlayCanvasGroup) {
        overlayCanvasGroup->alpha = 0;
        engine::Tweens::To(*overlayCanvasGroup, &engine::CanvasGroup::alpha, 1.0f, 0.5s);
        auto& overlay = overlayCanvasGroup->GetGameObject().GetTransform();
        engine::Tweens::Move(overlay, {overlay.localPosition.x, 0}, 0.5s).SetEase(engine::Ease::OutSine);
    }
    for (auto& item : chapterItemList) {
        if (!item)
            continue;
        item->GetGameObject().SetActive(true);
        item->ShowAnime();
        co_await engine::Delay(150ms);
    }
    // Outlasts the last card's tween, so input stays blocked until the row has settled.
    co_await engine::Delay(500ms);
}

// Sends the cards off in reverse order, last one first, with the same spacing as the entrance,
// while the overlay fades and slides to -52, from where the next ShowAnim brings it back to 0.
engine::Task<> ChapterSelectionUI::HideAnimAsync() {
    InputBlocker blocker;
    if (overlayCanvasGroup) {
        engine::Tweens::To(*overlayCanvasGroup, &engine::CanvasGroup::alpha, 0.0f, 0.5s);
        auto& overlay = overlayCanvasGroup->GetGameObject().GetTransform();
        engine::Tweens::Move(overlay, {overlay.localPosition.x, -52}, 0.5s).SetEase(engine::Ease::OutSine);
    }
    for (auto it = chapterItemList.rbegin(); it != chapterItemList.rend(); ++it) {
        if (!*it)
            continue;
        (*it)->HideAnime();
        co_await engine::Delay(150ms);
    }
    co_await engine::Delay(500ms);
}

engine::Task<> ChapterSelectionUI::OnCloseClicked() {
    // The cover is held in a local until the coroutine ends, so the panel is swapped for the
    // backdrop within its lifetime. Both changes take no time because the fade does the visual
    // work.
    auto cover = co_await FadeScreen::Shared().ShowFade(FadeScreen::DefaultDuration);
    EventBus::Global().Raise(ClosingChapterSelectionUIEvent{});
    co_await ChangeVisibility(false, 0);
    if (auto* backdrop = TitleBackgroundUI::Current())
        co_await backdrop->ChangeVisibility(true, 0);
    if (auto* ui = QKUIManager::Current(); auto* status = ui ? ui->GetUI("TitleStatusUI") : nullptr)
        status->Show();
}

// Needs at least five cleared stories: five out of six give true, four give false. Each story id
// must exist in the record, since at() throws otherwise.
bool ChapterSelectionUI::checkChapterClear(const std::string& chapterId) {
    const auto& stories = (*GlobalDB::Instance()->ChaptersData)[chapterId].storyRef;
    auto* record = GlobalData::Instance();
    int cleared = 0;
    for (const auto& id : stories)
        cleared += record->storyInfos.at(id).clear ? 1 : 0;
    return !stories.empty() && cleared > 4;
}

std::string ChapterUnlockedNotice(const std::string& chapterId) {
    return engine::Format(UIStrings::章节已解锁提示格式, ChapterSelectionItem::GetChapterDisplayName(chapterId));
}

// Sets the handler that progress code calls on an unlock, replacing any earlier one. The lambda
// captures nothing, so it does not depend on a chapter page being alive.
void InstallChapterUnlockNotice() {
    ProgressEffects::Current().chapterUnlocked = [](const std::string& chapterId) {
        SoundCue::Play("click_cancel");
        TitleMainMenuItem::ShowToast(ChapterUnlockedNotice(chapterId), 3);
    };
}
