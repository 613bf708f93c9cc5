/*
 * Runs the title scene from loading to leaving. Prepare settles on day or night and loads that
 * side's panels, Ready announces the scene and starts EnterTitle, and EnterTitle plays a script or
 * waits at press start according to the scene mode. The chosen side lives in the global record's
 * isDay, from which both panel and script names follow. The void methods that open pages start a
 * coroutine and return at once, so their callers cannot wait for the page.
 */
#include "scenes/TitleSceneController.h"

#include "scenes/ChapterSelectionUI.h"
#include "scenes/EncyclopediaUI.h"
#include "scenes/FadeScreen.h"
#include "scenes/PressStartUI.h"
#include "scenes/StorySelectionUI.h"
#include "scenes/TitleBackgroundUI.h"
#include "scenes/TitleMainMenuItem.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalData.h"
#include "state/GlobalDataManager.h"
#include "state/UIStrings.h"
#include "story/input/QKInputManager.h"
#include "story/services/QKCommonSettingsService.h"
#include "story/ui/QKUIManager.h"
#include "ui/DialogUtils.h"

#include "core/Broadcaster.h"
#include "core/EventBus/EventBus.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"
#include "novel/script/ScriptPlayer.h"
#include "novel/services/ServiceContainer.h"
#include "novel/state/StateManager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

VRELLIN_COMPONENT(TitleSceneController) {
    VRELLIN_INHERIT(SceneControllerBase);
    VRELLIN_METHOD(ShowChapter);
    VRELLIN_METHOD(ShowEncyclopedia);
    VRELLIN_METHOD(ShowPressStart);
    VRELLIN_METHOD(AfterPressStart);
}

namespace {

/// Shown by the title and hidden while a page covers the attic.
constexpr const char* StatusPanel = "TitleStatusUI";

// Throws instead of returning null, so callers can use the reference without a test.
QKUIManager& UIService() {
    auto* ui = QKUIManager::Current();
    if (!ui)
        throw std::runtime_error("Title: no UI service");
    return *ui;
}

// The name is taken by value so that the coroutine owns it across the await. A panel of another
// type comes back as null, which leaves the handle empty, and later steps skip it.
template <class T>
engine::Task<T*> LoadSide(std::string name) {
    co_return dynamic_cast<T*>(co_await UIService().GetOrLoadUI(name, true));
}

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values, hence the unsigned char parameter for bytes
    // above 127.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

TitleSide TitleSceneController::SideOf(bool isDay) {
    // String literals last for the whole program, so TitleSide can hold bare pointers to them.
    if (isDay)
        return {"DayTitleBackgroundUI", "DayStorySelectionUI", "DayChapterSelectionUI"};
    return {"NightTitleBackgroundUI", "NightStorySelectionUI", "NightChapterSelectionUI"};
}

bool TitleSceneController::ChooseDay(std::optional<std::string> defaultArg, bool current) {
    if (!defaultArg)
        return current;
    // "NIGHT" becomes "night" and gives false; a word such as "dusk" matches neither and keeps the
    // current side.
    const std::string word = Lower(*defaultArg);
    if (word == "day")
        return true;
    if (word == "night")
        return false;
    return current;
}

std::string TitleSceneController::sideScript() const {
    return GlobalData::Instance()->isDay ? "Day" : "Night";
}

void TitleSceneController::OnEnable() {
    // The registration ends when the object is disabled, so enabling it again does not leave two
    // listeners.
    EventBus::Global()
        .Register(
            EventListener<ClosingChapterSelectionUIEvent>{*this, &TitleSceneController::onClosingChapterSelection})
        .UnregisterWhenObjectDisable(GetGameObject());
}

void TitleSceneController::onClosingChapterSelection(ClosingChapterSelectionUIEvent) {
    // The side is read when the page closes, not when the listener was registered.
    if (auto* root = GlobalBehavior::Instance())
        root->PlayScript(sideScript(), "从章节选择页面返回").Forget();
}

engine::Task<> TitleSceneController::Prepare() {
    // The attic is worked with the menu's actions; a script that plays here turns the story's back on.
    if (auto* services = novel::ServiceContainer::Current())
        if (auto* input = services->TryGet<QKInputManager>()) {
            input->SetActionMapEnabled("Novel", false);
            input->SetActionMapEnabled("Stage", true);
        }
    auto* record = GlobalData::Instance();
    // The folder's panels have to exist before the encyclopedia is looked up among them.
    co_await UIService().InstantiateAllUIInFolder("Title", true);
    encyclopediaUI = UIService().GetUI<EncyclopediaUI>();
    auto* root = GlobalBehavior::Instance();
    // The choice is written back to the record, so that sideScript later names the same side as
    // the panels loaded below.
    record->isDay = ChooseDay(root ? root->LoadArg.GetDefaultArg() : std::nullopt, record->isDay);
    const TitleSide side = SideOf(record->isDay);
    titleBackgroundUI = co_await LoadSide<TitleBackgroundUI>(side.backdrop);
    storySelectionUI = co_await LoadSide<StorySelectionUI>(side.storyPage);
    chapterSelectionUI = co_await LoadSide<::ChapterSelectionUI>(side.chapterPage);
    if (titleBackgroundUI)
        co_await titleBackgroundUI->ChangeVisibility(true, 0);
}

void TitleSceneController::Ready() {
    // Progress is brought up to date before the broadcast, so listeners to Ready already find the
    // new values.
    GlobalData::Instance()->UpdateChapterProgress();
    Broadcaster::Broadcast(static_cast<ISceneController*>(this), EMessageChanel::Scene, EMessageType::Ready);
    // Not awaited: Ready returns while the entry script or the press start page is still running.
    EnterTitle().Forget();
}

engine::Task<> TitleSceneController::EnterTitle() {
    // Free look stays off for the entry; within this method only the return from UGC turns it on
    // again.
    if (titleBackgroundUI)
        titleBackgroundUI->EnableFreeLook(false);
    auto* root = GlobalBehavior::Instance();
    auto* record = GlobalData::Instance();
    // A missing root counts as None and falls to the default case, so the other cases can use root
    // without a test.
    switch (root ? root->SceneMode : SceneLoadMode::None) {
    case SceneLoadMode::ReturnFromZuro: {
        // Taken before the refresh, so the script's side is the one the record held on entry.
        const std::string script = sideScript();
        record->ApplyDailyRefreshIfNeeded();
        root->TrySyncTimeInBackground();
        co_await root->PlayScript(script, "从关卡中返回");
        break;
    }
    case SceneLoadMode::ReturnFromUgc:
        record->ApplyDailyRefreshIfNeeded();
        root->TrySyncTimeInBackground();
        if (titleBackgroundUI)
            titleBackgroundUI->EnableFreeLook(true);
        co_await root->PlayScript(sideScript(), "从UGC返回");
        break;
    // Here the script is "Memory" for either side.
    case SceneLoadMode::SwitchDayNight: co_await root->PlayScript("Memory", "昼夜变换"); break;
    default: co_await pressStartEntry(); break;
    }
}

void TitleSceneController::ShowPressStart() {
    pressStartEntry().Forget();
}

engine::Task<> TitleSceneController::pressStartEntry() {
    pressStartUI = co_await LoadSide<PressStartUI>("PressStartUI");
    // A false answer ends the entry: no quick start prompt, no panels, no script. A missing page
    // does not end it; the entry goes on as if start had been pressed.
    if (pressStartUI && !co_await pressStartUI->WaitForPressStart())
        co_return;
    // Awaited, so the prompt is answered before the status panels appear and the script begins.
    co_await offerQuickStart();
    if (auto* status = UIService().GetUI(StatusPanel))
        status->Show();
    if (auto* corner = UIService().GetUI("CommonGroupUI"))
        corner->Show();
    if (auto* root = GlobalBehavior::Instance())
        co_await root->PlayScript(sideScript(), "点击开始");
}

engine::Task<> TitleSceneController::offerQuickStart() {
    auto* record = GlobalData::Instance();
    auto chapter = record->chapterInfos.find("2");
    // The end() test must come first, since the iterator cannot be read otherwise. A prompt needs
    // chapter "2" present and unlocked and the switch still at '0'.
    if (chapter == record->chapterInfos.end() || !chapter->second.Unlocked ||
        record->GetSwitchState("system", 6) != '0')
        co_return;
    const std::string answer = co_await Utils::ShowConfirmUI(UIStrings::是否开启快速启动模式, UIStrings::请确认,
                                                             UIStrings::是, UIStrings::否, false);
    // Set after either answer, so "no" also ends the asking. If the game closes while the dialog
    // is open, the switch is still '0' and the prompt returns.
    record->SetSwitchState("system", 6, '2');
    GlobalData::Save(false);
    if (auto* services = novel::ServiceContainer::Current())
        if (auto* settings = services->TryGet<QKCommonSettingsService>())
            settings->QuickStart = answer == "Yes";
    // The prompt never comes back, so its answer is kept at once rather than at the next settings change.
    if (auto* root = GlobalBehavior::Instance(); root && root->scriptPlayer)
        co_await root->scriptPlayer->State().SaveSettings();
}

void TitleSceneController::ShowChapter() {
    showChapter().Forget();
}

engine::Task<> TitleSceneController::showChapter() {
    // Held until the coroutine ends, so the backdrop gives way to the page behind the cover.
    auto cover = co_await FadeScreen::Shared().ShowFade();
    if (auto* status = UIService().GetUI(StatusPanel))
        status->Hide();
    // The toast belongs to the entry under the pointer, and hiding the menu need not bring a
    // pointer exit, so it is taken down explicitly.
    TitleMainMenuItem::HideToast();
    if (titleBackgroundUI)
        co_await titleBackgroundUI->ChangeVisibility(false, 0);
    if (chapterSelectionUI)
        chapterSelectionUI->ShowChapterSelection();
}

void TitleSceneController::ShowStory(std::string chapterId) {
    showStory(std::move(chapterId)).Forget();
}

// The id is taken by value because the caller returns before the fade is over.
engine::Task<> TitleSceneController::showStory(std::string chapterId) {
    auto cover = co_await FadeScreen::Shared().ShowFade();
    TitleMainMenuItem::HideToast();
    if (titleBackgroundUI)
        co_await titleBackgroundUI->ChangeVisibility(false, 0);
    // Not awaited, so this coroutine and its cover can end before the page's own task does.
    if (storySelectionUI)
        storySelectionUI->ShowStoryPage(chapterId).Forget();
}

void TitleSceneController::ShowEncyclopedia() {
    showEncyclopedia().Forget();
}

engine::Task<> TitleSceneController::showEncyclopedia() {
    TitleMainMenuItem::HideToast();
    // The book covers the attic itself while it puts the backdrop away: a second cover here would flash between them.
    if (encyclopediaUI)
        co_await encyclopediaUI->ChangeVisibility(true);
}

void TitleSceneController::AfterPressStart() {
    afterPressStart().Forget();
}

engine::Task<> TitleSceneController::afterPressStart() {
    auto* root = GlobalBehavior::Instance();
    if (!root)
        co_return;
    if (root->scriptPlayer) {
        // A script paused for input is moved on before it is stopped, so it is not stopped in the
        // middle of a wait.
        if (root->scriptPlayer->WaitingForInput())
            root->scriptPlayer->Continue();
        root->scriptPlayer->Stop();
    }
    // The greeting comes from "Day" whichever side is showing.
    co_await root->PlayScript("Day", "白天开场问候");
    root->StopScript();
}

engine::Task<> TitleSceneController::SwitchDayNight() {
    auto* root = GlobalBehavior::Instance();
    if (!root)
        co_return;
    // Played to its end before the scene is loaded again, and taken from the side being left;
    // isDay is not changed here.
    co_await root->PlayScript(sideScript(), "昼夜变换");
    root->LoadSceneAndRunScenario("Title", SceneLoadMode::SwitchDayNight, "");
}

engine::Task<> TitleSceneController::SaveGlobalSlotData() {
    if (auto* root = GlobalBehavior::Instance(); root && root->scriptPlayer)
        co_await root->scriptPlayer->State().SaveGlobal();
}

engine::Task<> TitleSceneController::LoadGlobalSlotData() {
    auto* root = GlobalBehavior::Instance();
    auto* services = novel::ServiceContainer::Current();
    auto* progress = services ? services->TryGet<GlobalDataManager>() : nullptr;
    // Without the player or the progress service nothing is read and the record stays as it was.
    if (!root || !root->scriptPlayer || !progress)
        co_return;
    // These references reach into the player's state, which has to stay alive until the awaited
    // load is done.
    auto& state = root->scriptPlayer->State();
    auto& slots = state.GlobalSlots();
    const std::string& slot = state.Configuration().globalSlotId;
    auto map = slots.SaveSlotExists(slot) ? co_await slots.Load(slot) : std::make_shared<novel::GlobalStateMap>();
    co_await progress->LoadServiceState(*map);
}
