#pragma once

#include "platform/TapTapLoginProvider.h"
#include "ui/QKCustomUI.h"

#include "engine/async/CompletionSource.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"

/// The choice before the first login: the platform account, or (where the platform allows it) no login. A stand-in
/// platform is named on the panel.
class LoginUI : public QKCustomUI {
public:
    engine::Handle<engine::RectTransform> loginRoot;
    engine::Handle<engine::Button> tapButton;
    engine::Handle<engine::Button> noneButton;
    /// Shown while the platform is the stand-in on this machine.
    engine::Handle<engine::Label> standInNotice;

    void ShowTapOnly() { show(false); }
    void ShowTapAndNone() { show(true); }
    void HideLogin();
    /// Completes at the first click of either button.
    engine::Task<LoginUIChoice> WaitForChoice();

    void Awake() override;

private:
    void show(bool withNone);
    void onTap();
    void onNone();

    engine::TaskCompletionSource<LoginUIChoice> choice;
};

/// A login panel with one button, kept for a store build that logs in through its own account.
class QooAppLoginUI : public QKCustomUI {
public:
    engine::Handle<engine::RectTransform> loginRoot;
    engine::Handle<engine::Button> loginButton;

    void ShowLogin();
    void HideLogin();
    /// Completes at the next click of the button.
    engine::Task<> WaitForLogin();

    void Awake() override;

private:
    void onLogin();

    engine::TaskCompletionSource<> clicked;
};
