/*
 * Runs the option menu: it decides which buttons the current scene offers and carries out their
 * clicks. Each time the menu is shown, HandleVisibilityChanged copies the scene's name and load
 * mode from GlobalBehavior, and the click handlers later decide by those copies. Handlers that
 * open a panel load it first and then hide the menu; the ways out to another scene go through
 * returnToScene, most of them after a question to the player.
 */
#include "scenes/OptionDialogBehavior.h"

#include "puzzle/ZuroExit.h"
#include "scenes/ConfigUI.h"
#include "scenes/IssueUI.h"
#include "scenes/MenuPanels.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalData.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"
#include "ui/DialogUtils.h"
#include "ui/SoundCue.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"

VRELLIN_COMPONENT(OptionDialogBehavior) {
    VRELLIN_INHERIT(PopupCommonBase);
    VRELLIN_FIELD(giftTitleRevealButton);
    VRELLIN_FIELD(buyBtn);
    VRELLIN_FIELD(codeBtn);
    VRELLIN_FIELD(settingBtn);
    VRELLIN_FIELD(privacyBtn);
    VRELLIN_FIELD(issueFeedbackBtn);
    VRELLIN_FIELD(breakBtn);
    VRELLIN_FIELD(profileBtn);
    VRELLIN_FIELD(returnUgcBtn);
    VRELLIN_FIELD(titleBtn);
    VRELLIN_FIELD(venueResetBtn);
    VRELLIN_FIELD(quitBtn);
}

namespace {

void SetShown(engine::Handle<engine::Button>& button, bool shown) {
    if (button)
        button->GetGameObject().SetActive(shown);
}

// Gives the player's answer as a string; the callers go on only when it equals "Yes", so any other
// result counts as a refusal.
engine::Task<std::string> Confirm(const std::string& content) {
    return Utils::ShowConfirmUI(content, UIStrings::请确认, UIStrings::是, UIStrings::否, false, false);
}

} // namespace

// The load mode matters only in "Zuro": UgcTest offers the way back to the editor, Ugc and
// MobileUgc the way back to the workshop, and any other mode the title. A scene name not listed
// here gets the title button alone.
OptionDialogBehavior::SceneButtons OptionDialogBehavior::ButtonsFor(const std::string& sceneName, SceneLoadMode mode) {
    if (sceneName == "Title")
        return {};
    if (sceneName == "Zuro") {
        if (mode == SceneLoadMode::UgcTest)
            return {.breakTest = true};
        if (mode == SceneLoadMode::Ugc || mode == SceneLoadMode::MobileUgc)
            return {.returnUgc = true};
        return {.title = true};
    }
    if (sceneName == "ZuroUGC")
        return {.returnUgc = true, .profile = true};
    if (sceneName == "UGC" || sceneName == "MobileUGC")
        return {.title = true, .profile = true};
    return {.title = true};
}

SceneLoadMode OptionDialogBehavior::TitleReturnMode(SceneLoadMode mode) {
    const bool workshop =
        mode == SceneLoadMode::UgcTest || mode == SceneLoadMode::Ugc || mode == SceneLoadMode::MobileUgc;
    return workshop ? SceneLoadMode::ReturnFromUgc : SceneLoadMode::ReturnFromZuro;
}

void OptionDialogBehavior::Awake() {
    PopupCommonBase::Awake();
    // The handlers are attached once, even if Awake runs again; a second round would make one
    // click run its handler twice.
    if (bound)
        return;
    bound = true;
    auto bind = [this](engine::Handle<engine::Button>& button, std::function<void()> handler) {
        // The listener is registered with this menu as its owner, and a button that is not set is
        // skipped.
        if (button)
            button->onClick.Listen(std::move(handler), this).Keep();
    };
    bind(buyBtn, [this] { OnBuyBtnClicked(); });
    bind(codeBtn, [this] { OnCodeBtnClicked().Forget(); });
    bind(profileBtn, [this] { OnProfileBtnClicked().Forget(); });
    bind(settingBtn, [this] { OnSettingBtnClicked().Forget(); });
    bind(issueFeedbackBtn, [this] { OnIssueFeedbackBtnClicked().Forget(); });
    bind(breakBtn, [this] { OnReturnUgcZuroBtnClicked().Forget(); });
    bind(returnUgcBtn, [this] { OnReturnUgcBtnClicked().Forget(); });
    bind(titleBtn, [this] { ReturnTitleConfirm().Forget(); });
    bind(quitBtn, [this] { OnQuitBtnClicked().Forget(); });
    bind(giftTitleRevealButton, [this] { OnGiftTitleRevealClicked(); });
    RefreshGiftButtonVisibility();
}

void OptionDialogBehavior::HandleVisibilityChanged(bool visible) {
    PopupCommonBase::HandleVisibilityChanged(visible);
    auto* root = GlobalBehavior::Instance();
    // Hiding changes nothing here, so the copied scene name and mode stay valid for a handler that
    // is still waiting on an answer.
    if (!visible || !root)
        return;
    currentSceneName = root->SceneName;
    sceneLoadMode = root->SceneMode;
    SetShown(buyBtn, false);
    SetShown(quitBtn, false);
    SetShown(privacyBtn, false);
    SetShown(issueFeedbackBtn, true);
    RefreshGiftButtonVisibility();
    SetShown(venueResetBtn, false);
    // Worked out anew at each showing, since the same menu may be opened in another scene or mode
    // than last time.
    const SceneButtons buttons = ButtonsFor(currentSceneName, sceneLoadMode);
    SetShown(breakBtn, buttons.breakTest);
    SetShown(returnUgcBtn, buttons.returnUgc);
    SetShown(titleBtn, buttons.title);
    SetShown(profileBtn, buttons.profile);
}

// Two ways lead to the code entry: enough taps on the title, or the value '2' in cell 1 of
// "memory", the same value MemoryScene takes as seen. The taps are kept only in this object, while
// the cell is read from GlobalData on each call.
bool OptionDialogBehavior::ShouldShowGiftButton() const {
    if (giftButtonRevealTapCount >= GiftButtonRevealTapTarget)
        return true;
    auto* record = GlobalData::Instance();
    return record && record->GetSwitchState("memory", 1) == '2';
}

void OptionDialogBehavior::RefreshGiftButtonVisibility() {
    const bool shown = ShouldShowGiftButton();
    SetShown(codeBtn, shown);
    // The title takes taps only while the code entry is hidden. The fifth tap brings the count to
    // 5, which shows the entry and switches the title off.
    if (giftTitleRevealButton)
        giftTitleRevealButton->interactable = !shown;
}

void OptionDialogBehavior::OnGiftTitleRevealClicked() {
    // Stops the count once the entry is shown, whichever way it was revealed.
    if (ShouldShowGiftButton())
        return;
    ++giftButtonRevealTapCount;
    RefreshGiftButtonVisibility();
}

void OptionDialogBehavior::OnBuyBtnClicked() {
    // The menu never shows its shop button; the shop opens from the story.
    engine::Log::Info("商店");
}

engine::Task<> OptionDialogBehavior::OnSettingBtnClicked() {
    SoundCue::Play("di1");
    // The menu stays up while the panel loads, and is hidden afterwards even when the load gave
    // null. Showing the panel is not awaited, so both changes run together.
    if (auto* settings = co_await GetOrLoadPanel<ConfigUI>("ConfigUI"))
        settings->ChangeVisibility(true).Forget();
    Hide();
}

engine::Task<> OptionDialogBehavior::OnIssueFeedbackBtnClicked() {
    SoundCue::Play("di1");
    if (auto* form = co_await GetOrLoadPanel<IssueUI>("IssueUI"))
        form->InitializeAndShow();
    Hide();
}

engine::Task<> OptionDialogBehavior::OnProfileBtnClicked() {
    SoundCue::Play("di1");
    // The editor registered under its name is reused; each click must not make another one.
    if (auto* editor = co_await GetOrLoadPanel("AvatarEditUI")) {
        // Each opening starts from the saved profile, not from what an earlier visit left typed.
        if (auto* profile = dynamic_cast<IProfileEditor*>(editor))
            profile->Setup();
        editor->Show();
    }
    Hide();
}

engine::Task<> OptionDialogBehavior::OnCodeBtnClicked() {
    if (auto* dialog = co_await GetOrLoadPanel("GiftDialog"))
        dialog->Show();
    Hide();
}

// Silences music and voice before the scene changes. With isUgc set, the scene, mode and argument
// are used as given; without it they are ignored, and the way always leads to "Title" with
// ReturnFromZuro and a fixed load argument.
void OptionDialogBehavior::returnToScene(const std::string& sceneName, SceneLoadMode mode, bool isUgc,
                                         std::optional<std::string> loadArg) {
    auto* root = GlobalBehavior::Instance();
    if (root->stopMusic)
        root->stopMusic(2);
    if (root->AudioManager)
        root->AudioManager->StopVoice();
    if (isUgc)
        root->LoadSceneAndRunScenario(sceneName, mode, loadArg.value_or(""));
    else
        root->LoadSceneAndRunScenario("Title", SceneLoadMode::ReturnFromZuro, "loading:2.5");
    Hide();
}

// Tells which workshop to go back to. "ZuroUGC" can be entered with mode None, as the return from
// a puzzle test does, so there the last active workshop mode kept in TmpData decides. Elsewhere
// the scene's own mode does, and whatever is not MobileUgc counts as Ugc.
SceneLoadMode OptionDialogBehavior::activeUgcSceneMode() const {
    if (currentSceneName == "ZuroUGC")
        return TmpData::Instance().LastActiveUgcSceneMode == SceneLoadMode::MobileUgc ? SceneLoadMode::MobileUgc
                                                                                      : SceneLoadMode::Ugc;
    return sceneLoadMode == SceneLoadMode::MobileUgc ? SceneLoadMode::MobileUgc : SceneLoadMode::Ugc;
}

engine::Task<> OptionDialogBehavior::OnReturnUgcZuroBtnClicked() {
    SoundCue::Play("di1");
    if (co_await Confirm(UIStrings::确认中断测试并返回编辑界面) != "Yes")
        co_return;
    auto* root = GlobalBehavior::Instance();
    // The current load's default argument goes back to the editor through IdLoadArg, and has to be
    // read before the next load is started.
    returnToScene("ZuroUGC", SceneLoadMode::None, true, IdLoadArg(root->LoadArg.GetDefaultArg().value_or("")));
}

engine::Task<> OptionDialogBehavior::OnReturnUgcBtnClicked() {
    SoundCue::Play("di1");
    // The two scenes treat a refusal differently: in the editor it means leaving without saving,
    // in a played workshop puzzle it means staying.
    if (currentSceneName == "ZuroUGC") {
        // The question only decides whether to save; either answer leaves for the workshop, unless the save
        // failed: then the editor stays open with its edits.
        if (co_await Confirm(UIStrings::确认是否返回工坊) == "Yes")
            if (auto* editor = dynamic_cast<IUgcEditorController*>(GlobalBehavior::Instance()->CurrentSceneController))
                if (!editor->SaveCurrentUgcStory(false))
                    co_return;
    } else if (co_await Confirm(UIStrings::确认从工坊汤退出) != "Yes") {
        co_return;
    }
    if (activeUgcSceneMode() == SceneLoadMode::MobileUgc)
        returnToScene("MobileUGC", SceneLoadMode::MobileUgc, true, std::nullopt);
    else
        returnToScene("UGC", SceneLoadMode::Ugc, true, std::nullopt);
}

engine::Task<> OptionDialogBehavior::ReturnTitleConfirm() {
    SoundCue::Play("di1");
    // The workshop lists are left without a question. They pass isUgc as true so that
    // returnToScene keeps ReturnFromUgc instead of its fixed title load.
    if (currentSceneName == "UGC" || currentSceneName == "MobileUGC") {
        returnToScene("Title", SceneLoadMode::ReturnFromUgc, true, std::nullopt);
        co_return;
    }
    if (currentSceneName != "Zuro")
        co_return;
    // Taken before the question is asked, so the mode used afterwards is the one the menu had at
    // the click. A UgcTest puzzle gives ReturnFromUgc and so isUgc true; a mode outside the
    // workshop gives ReturnFromZuro and false.
    const SceneLoadMode mode = TitleReturnMode(sceneLoadMode);
    if (co_await Confirm(UIStrings::确认是否返回主界面) == "Yes")
        returnToScene("Title", mode, mode == SceneLoadMode::ReturnFromUgc, std::nullopt);
}

engine::Task<> OptionDialogBehavior::OnQuitBtnClicked() {
    if (co_await Confirm(UIStrings::是否确定要退出游戏) == "Yes")
        if (auto* root = GlobalBehavior::Instance(); root && root->quitApplication)
            root->quitApplication();
}
