#pragma once

#include "state/Dialogs.h"

#include <functional>
#include <string>

namespace app {

/// Hands the address to the desktop's browser, or to the opener put in its place; a failure is logged.
void OpenInBrowser(const std::string& url);
/// Puts `opener` in place of the desktop's browser, for a driven game that must not leave its process.
void ReplaceBrowser(std::function<void(const std::string&)> opener);

/// The root behaviour's popups, on the UI toolkit's "YesNoDialog", "NotifyDialog" and "WaitForAMomentUI".
class GameDialogs : public IGameDialogs {
public:
    engine::Task<std::string> ShowConfirm(std::string desc, std::string title, std::string yesText, std::string noText,
                                          bool allowCancel, bool hideNoButton) override;
    engine::Task<> ShowNotify(std::string desc, std::string title) override;
    /// "Cancel" at once when the panel cannot be had.
    engine::Task<std::string> ShowWaiting(std::string desc, std::string title, bool canBeCancel,
                                          engine::CancellationToken token, float showDelay, float cancelDelay) override;
    void OpenUrl(std::string url) override { OpenInBrowser(url); }
};

} // namespace app
