/*
 * Answers the root behaviour's requests for popups and web pages by passing them to the dialog
 * helpers, the waiting panel or the browser. The browser can be swapped for another opener, held
 * in one process-wide slot that OpenInBrowser consults on each call.
 */
#include "app/GameDialogs.h"

#include "story/ui/QKUIManager.h"
#include "ui/DialogUtils.h"
#include "ui/WaitForAMomentDialog.h"

#include "engine/Log.h"

#include <SDL.h>

#include <exception>

namespace app {

// The texts are taken by value and so live in this coroutine's frame until the dialog is answered,
// even if the caller's strings are gone.
engine::Task<std::string> GameDialogs::ShowConfirm(std::string desc, std::string title, std::string yesText,
                                                   std::string noText, bool allowCancel, bool hideNoButton) {
    co_return co_await Utils::ShowConfirmUI(desc, title, yesText, noText, allowCancel, hideNoButton);
}

engine::Task<> GameDialogs::ShowNotify(std::string desc, std::string title) {
    co_await Utils::ShowNotifyUI(desc, title);
}

engine::Task<std::string> GameDialogs::ShowWaiting(std::string desc, std::string title, bool canBeCancel,
                                                   engine::CancellationToken token, float showDelay,
                                                   float cancelDelay) {
    // Stays null when there is no UI manager or the panel fails to load; both cases end in the
    // "Cancel" answer below.
    WaitForAMomentDialog* dialog = nullptr;
    try {
        if (auto* ui = QKUIManager::Current())
            dialog = co_await ui->GetOrLoadUI<WaitForAMomentDialog>(true);
    } catch (const engine::Cancelled&) {
        // Cancellation must pass through to the awaiting flow. Caught by the general handler after
        // it, it could be logged as a load error and answered like a player's choice.
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error("[Dialogs] WaitForAMomentUI: {}", error.what());
    }
    if (!dialog)
        co_return "Cancel";
    co_return co_await dialog->ShowUI(desc, title, canBeCancel, token, showDelay, cancelDelay);
}

namespace {

// An empty function means the desktop's browser, so passing an empty opener to ReplaceBrowser
// restores the default.
std::function<void(const std::string&)>& Browser() {
    static std::function<void(const std::string&)> browser;
    return browser;
}

} // namespace

void ReplaceBrowser(std::function<void(const std::string&)> opener) {
    Browser() = std::move(opener);
}

void OpenInBrowser(const std::string& url) {
    // A replacement opener gets the address as it is, even an empty one; only the desktop path
    // below skips empty addresses.
    if (Browser()) {
        Browser()(url);
        return;
    }
    if (!url.empty() && SDL_OpenURL(url.c_str()) != 0)
        engine::Log::Warning("[OpenUrl] {}: {}", url, SDL_GetError());
}

} // namespace app
