/*
 * Shows two login screens and lets a caller await the player's click. Each wait installs a fresh
 * completion source, which the button handlers fulfil; showing and hiding are separate calls, so
 * the caller decides when the screen goes away.
 */
#include "scenes/LoginUI.h"

#include "platform/TapTapSdkRuntime.h"
#include "story/ui/QKUIManager.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

VRELLIN_COMPONENT(LoginUI) {
    VRELLIN_INHERIT(QKCustomUI);
    VRELLIN_FIELD(loginRoot);
    VRELLIN_FIELD(tapButton);
    VRELLIN_FIELD(noneButton);
    VRELLIN_FIELD(standInNotice);
}

VRELLIN_COMPONENT(QooAppLoginUI) {
    VRELLIN_INHERIT(QKCustomUI);
    VRELLIN_FIELD(loginRoot);
    VRELLIN_FIELD(loginButton);
}

namespace {

// Initialising this constant declares the resource paths of both screens. The second declaration
// runs only if the first returns true.
const bool loginUIPaths = QKUIManager::DeclareResourcePath<LoginUI>("LoginUI") &&
                          QKUIManager::DeclareResourcePath<QooAppLoginUI>("QooAppLoginUI");

template <class T>
void setActive(const engine::Handle<T>& part, bool active) {
    if (part)
        part->GetGameObject().SetActive(active);
}

} // namespace

void LoginUI::Awake() {
    QKCustomUI::Awake();
    if (tapButton)
        tapButton->onClick.Add(*this, &LoginUI::onTap);
    if (noneButton)
        noneButton->onClick.Add(*this, &LoginUI::onNone);
}

void LoginUI::show(bool withNone) {
    // HideLogin switches the whole object off, so it must be active again before Show.
    GetGameObject().SetActive(true);
    setActive(loginRoot, true);
    setActive(tapButton, true);
    setActive(noneButton, withNone);
    setActive(standInNotice, TapTapSdkRuntime::HasSdk());
    Show();
}

void LoginUI::HideLogin() {
    setActive(loginRoot, false);
    // A duration of zero is used because the object is deactivated right after, with no time left
    // for a fade.
    ChangeVisibility(false, 0.0f).Forget();
    GetGameObject().SetActive(false);
}

engine::Task<LoginUIChoice> LoginUI::WaitForChoice() {
    // Without a new source, the result of an earlier click would complete this wait at once. A
    // click made before the wait is therefore dropped.
    choice = {};
    co_return co_await choice;
}

void LoginUI::onTap() {
    // The Try form lets a further click pass without effect once a choice is set.
    choice.TrySetResult(LoginUIChoice::Tap);
}

void LoginUI::onNone() {
    choice.TrySetResult(LoginUIChoice::None);
}

void QooAppLoginUI::onLogin() {
    clicked.TrySetResult();
}

void QooAppLoginUI::Awake() {
    QKCustomUI::Awake();
    if (loginButton)
        loginButton->onClick.Add(*this, &QooAppLoginUI::onLogin);
}

void QooAppLoginUI::ShowLogin() {
    GetGameObject().SetActive(true);
    setActive(loginRoot, true);
    Show();
}

void QooAppLoginUI::HideLogin() {
    setActive(loginRoot, false);
    ChangeVisibility(false, 0.0f).Forget();
    GetGameObject().SetActive(false);
}

engine::Task<> QooAppLoginUI::WaitForLogin() {
    // As with LoginUI, only a click made after this point ends the wait.
    clicked = {};
    co_await clicked;
}
