/*
 * Presents confirm, OK and notify dialogs on one panel and lets the caller await the player's
 * answer. Each show clears the previous answer, fills in texts and buttons, shows the panel and
 * then waits in AwaitAnswer. The base class's click handlers end that wait by setting
 * `interactResult`. As the result is shared, one show should finish before the next begins.
 */
#include "ui/PopupCommonUI.h"

#include "story/ui/QKUIManager.h"

#include "ui/SoundCue.h"

#include "state/UIStrings.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

// The variable exists only for its initializer, which declares the resource path during static
// initialization.
[[maybe_unused]] static const bool popupCommonUIPath = QKUIManager::DeclareResourcePath<PopupCommonUI>("PopupCommonUI");

VRELLIN_COMPONENT(PopupCommonUI) {
    VRELLIN_INHERIT(PopupCommonBase);
}

void PopupCommonUI::SetBody(const std::string& text) {
    if (desc)
        desc->SetText(text);
}

void PopupCommonUI::SetTitle(const std::string& text) {
    if (!title)
        return;
    // The title object is switched back on for a non-empty text, since an earlier show may have
    // hidden it.
    title->GetGameObject().SetActive(!text.empty());
    if (!text.empty())
        title->SetText(text);
}

void PopupCommonUI::SetButtonText(engine::Button* button, const std::string& text, const std::string& fallback) {
    if (!button)
        return;
    if (auto* label = button->GetComponentInChildren<engine::Label>(true))
        label->SetText(text.empty() ? fallback : text);
}

// Polls once a frame and returns at once if an answer is already there, so callers must reset
// `interactResult` beforehand.
engine::Task<std::string> PopupCommonUI::AwaitAnswer() {
    while (!interactResult)
        co_await engine::Yield(engine::Phase::EndOfFrame);
    co_return *interactResult;
}

namespace {
// Keeps the button's object, its interactable flag and its first child in step, so none keeps a
// state from an earlier show.
void showCancel(engine::Button& button, bool offered) {
    button.GetGameObject().SetActive(offered);
    button.interactable = offered;
    if (button.GetGameObject().ChildCount() > 0)
        button.GetGameObject().Child(0).SetActive(offered);
}
} // namespace

engine::Task<std::string> PopupCommonUI::ShowConfirm(std::string text, std::string titleText, std::string yesBtnText,
                                                     std::string noBtnText, bool offerCancel, bool hideNoButton) {
    // A leftover "Yes" from the last dialog would otherwise complete this one before the player
    // sees it.
    interactResult.reset();
    SetBody(text);
    SetTitle(titleText);
    if (cancelButton) {
        // Setting the value informs its listeners; showCancel then also covers the interactable
        // flag and the child, which the base class's listener does not touch.
        allowCancel->SetValue(offerCancel);
        showCancel(*cancelButton, offerCancel);
    }
    if (noButton)
        noButton->interactable = !hideNoButton;
    // An empty text selects the fallback, so a label never keeps the wording of an earlier dialog.
    SetButtonText(yesButton.Get(), yesBtnText, UIStrings::是);
    SetButtonText(noButton.Get(), noBtnText, UIStrings::否);
    SoundCue::Play("点击气泡");
    if (yesButton)
        yesButton->GetGameObject().SetActive(true);
    if (noButton)
        noButton->GetGameObject().SetActive(!hideNoButton);
    Show();
    co_return co_await AwaitAnswer();
}

engine::Task<> PopupCommonUI::ShowOK(std::string text, std::string titleText, std::string okBtnText) {
    interactResult.reset();
    SetBody(text);
    // Only the interactable flag is set here, from the value `allowCancel` already holds.
    if (cancelButton)
        cancelButton->interactable = allowCancel->Value();
    SetTitle(titleText);
    if (noButton)
        noButton->GetGameObject().SetActive(false);
    SetButtonText(yesButton.Get(), okBtnText, UIStrings::确认);
    SoundCue::Play("点击气泡");
    Show();
    co_await AwaitAnswer();
}

engine::Task<> PopupCommonUI::ShowNotify(std::string text, std::string titleText) {
    interactResult.reset();
    SetBody(text);
    SetTitle(titleText);
    if (noButton)
        noButton->GetGameObject().SetActive(false);
    if (yesButton)
        yesButton->GetGameObject().SetActive(false);
    // Forces the button on without writing `allowCancel`, whose value stays as the last
    // confirmation or caller left it.
    if (cancelButton)
        showCancel(*cancelButton, true);
    Show();
    co_await AwaitAnswer();
}
