/*
 * Runs a waiting popup as a coroutine that ends with a string: the player's result, "Cancel" when
 * the token is cancelled, or "Done" when the timed form runs out. Both forms start with begin,
 * which shows the dialog, clears the last result and numbers the wait, and then poll
 * interactResult every 100 ms. Waits share one dialog and one result, and the number tells a
 * cancelled wait whether the dialog is still its own.
 */
#include "ui/WaitForAMomentDialog.h"

#include "story/ui/QKUIManager.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

#include <chrono>

using namespace std::chrono_literals;

// The call in the initialiser is what matters: it registers the resource path during static
// initialisation, and the variable is never read.
[[maybe_unused]] static const bool waitForAMomentDialogPath =
    QKUIManager::DeclareResourcePath<WaitForAMomentDialog>("WaitForAMomentUI");

VRELLIN_COMPONENT(WaitForAMomentDialog) {
    VRELLIN_INHERIT(PopupCommonUI);
}

int WaitForAMomentDialog::begin(const std::string& text, const std::string& titleText) {
    Show();
    SetBody(text);
    SetTitle(titleText);
    interactResult.reset();
    return ++currentWait;
}

void WaitForAMomentDialog::endCancelled(int wait) {
    // If wait 2 has begun when wait 1 is cancelled, 1 no longer equals currentWait and the dialog
    // stays up for wait 2.
    if (wait == currentWait && IsVisible())
        Hide();
}

engine::Task<std::string> WaitForAMomentDialog::ShowUI(std::string text, std::string titleText, bool canBeCancel,
                                                       engine::CancellationToken token, float showDelay,
                                                       float cancelDelay) {
    const int wait = begin(text, titleText);
    if (cancelButton) {
        cancelButton->GetGameObject().SetActive(false);
        cancelButton->interactable = false;
    }
    if (windowFrameRoot)
        windowFrameRoot->GetGameObject().SetActive(true);
    bool cancelled = false;
    try {
        if (showDelay > 0 && windowFrameRoot) {
            // Show has already run, so the frame is hidden for the delay; a wait cancelled within
            // it never shows its frame.
            windowFrameRoot->GetGameObject().SetActive(false);
            co_await engine::Delay(engine::Seconds(showDelay), token);
            windowFrameRoot->GetGameObject().SetActive(true);
            Group().interactable = false;
            // Not awaited, so polling for a result starts while the frame is still appearing.
            ShowFrame(true).Forget();
        }
        float remaining = cancelDelay;
        while (!interactResult) {
            if (canBeCancel) {
                // Counts in steps of one poll, starting after showDelay has passed. The first step
                // comes before the first pause, so a cancelDelay of 0 brings the button up at
                // once.
                remaining -= 0.1f;
                if (remaining <= 0 && cancelButton) {
                    cancelButton->GetGameObject().SetActive(true);
                    cancelButton->interactable = true;
                    Group().interactable = true;
                }
            }
            co_await engine::Delay(100ms, token);
        }
    } catch (const engine::Cancelled&) {
        // A cancellation that did not come from this token is passed on to the caller.
        if (!token.IsCancellationRequested())
            throw;
        cancelled = true;
    }
    if (cancelled) {
        endCancelled(wait);
        co_return "Cancel";
    }
    // The loop ends normally only once a result is set, so there is a value to read here.
    co_return *interactResult;
}

engine::Task<std::string> WaitForAMomentDialog::ShowTimedUI(std::string text, std::string titleText, bool canBeCancel,
                                                            engine::CancellationToken token, float seconds) {
    const int wait = begin(text, titleText);
    if (cancelButton) {
        // Unlike in ShowUI, the button is there from the start when cancelling is allowed.
        cancelButton->GetGameObject().SetActive(canBeCancel);
        cancelButton->interactable = canBeCancel;
    }
    if (windowFrameRoot)
        windowFrameRoot->GetGameObject().SetActive(true);
    const auto deadline = engine::Time::RealNow() + engine::Seconds(seconds);
    bool cancelled = false;
    try {
        // Real time keeps the limit independent of the game's time scale. It is checked once per
        // poll, so 0.25 seconds ends at about 0.3.
        while (!interactResult && engine::Time::RealNow() < deadline)
            co_await engine::DelayRealtime(100ms, token);
    } catch (const engine::Cancelled&) {
        if (!token.IsCancellationRequested())
            throw;
        cancelled = true;
    }
    if (cancelled) {
        endCancelled(wait);
        co_return "Cancel";
    }
    // A result that arrived by the last poll wins over the deadline.
    co_return interactResult.value_or("Done");
}
