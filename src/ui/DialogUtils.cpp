/*
 * Opens the shared dialogs by looking them up in the current UI service. Questions and notices
 * need a panel that is already held there and fail without it, and their tasks last until the
 * panel's own task ends. Error reports load their dialog on demand, run detached, and fall back to
 * the log when no dialog can be had.
 */
#include "ui/DialogUtils.h"

#include "story/ui/QKUIManager.h"
#include "ui/ErrDialog.h"
#include "ui/PopupInterfaces.h"
#include "ui/SoundCue.h"

#include "engine/Log.h"
#include "engine/async/CompletionSource.h"

#include <exception>
#include <fmt/format.h>

namespace Utils {

namespace {

IPopupCommonUI& popup(const std::string& name) {
    auto* ui = QKUIManager::Current();
    auto* panel = ui ? ui->GetUI(name) : nullptr;
    // The cast of a null panel is null too, so a missing service, a missing panel and a panel of
    // another type all reach the throw below.
    if (auto* popup = dynamic_cast<IPopupCommonUI*>(panel))
        return *popup;
    const auto problem = panel ? fmt::format("the UI '{}' is no common popup", name)
                               : fmt::format("the UI service holds no UI named '{}'", name);
    engine::Log::Error("[Utils] {}", problem);
    throw MissingDialogError(problem);
}

/// The error dialog, loaded once: errors reported while it loads wait for that same load.
engine::Task<ErrDialog*> errDialog() {
    static std::optional<engine::TaskCompletionSource<ErrDialog*>> loading;
    auto* ui = QKUIManager::Current();
    if (!ui)
        co_return nullptr;
    if (auto* loaded = ui->GetUI<ErrDialog>())
        co_return loaded;
    // Only an unfinished load is shared. A finished one that left no dialog is replaced below, so
    // the next error tries to load again.
    if (loading && !loading->IsDone())
        co_return co_await *loading;
    auto load = loading.emplace();
    try {
        auto* dialog = co_await ui->GetOrLoadUI<ErrDialog>(true);
        load.TrySetResult(dialog);
        co_return dialog;
    } catch (const engine::Cancelled&) {
        // Completing with null releases the errors waiting on this load, which then log their text
        // instead. Only the call that started the load sees the cancellation.
        load.TrySetResult(nullptr);
        throw;
    } catch (const std::exception& error) {
        load.TrySetResult(nullptr);
        engine::Log::Error("Failed to load UI at path: ErrUI: {}", error.what());
        co_return nullptr;
    }
}

engine::Task<> showErr(std::string desc, std::string err) {
    if (auto* dialog = co_await errDialog())
        dialog->Setup(desc, err);
    else
        engine::Log::Error("{}: {}", desc, err);
}

} // namespace

engine::Task<std::string> ShowConfirmUI(std::string content, std::string title, std::string yesDesc, std::string noDesc,
                                        bool allowCancel, bool hideNoButton) {
    // The sound comes before the lookup, so it plays even when the panel is missing.
    SoundCue::Play("点击气泡");
    co_return co_await popup("YesNoDialog").ShowConfirm(content, title, yesDesc, noDesc, allowCancel, hideNoButton);
}

engine::Task<> ShowNotifyUI(std::string content, std::string title) {
    SoundCue::Play("点击气泡");
    co_await popup("NotifyDialog").ShowNotify(content, title);
}

void ShowErrDialog(std::string desc, std::string err) {
    SoundCue::Play("错误1");
    // The texts are moved into the coroutine's own parameters, because it can outlive this call.
    showErr(std::move(desc), std::move(err)).Forget();
}

} // namespace Utils
