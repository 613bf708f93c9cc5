/*
 * Covers the screen through one shared overlay and ties the reveal to a guard's lifetime: the
 * cover is awaited, then the guard is handed out, and its destruction starts the fade back.
 */
#include "scenes/FadeScreen.h"

#include "scenes/FadeUI.h"
#include "story/ui/QKUIManager.h"

#include "novel/services/ServiceContainer.h"

FadeScreen& FadeScreen::Shared() {
    static FadeScreen shared;
    return shared;
}

FadeUI* FadeScreen::Overlay() {
    // A failed lookup is not remembered, so a call made before the UI service exists is tried
    // again next time.
    if (!fadeUI)
        if (auto* services = novel::ServiceContainer::Current())
            if (auto* panels = services->TryGet<QKUIManager>())
                fadeUI = panels->GetUI<FadeUI>();
    return fadeUI.Get();
}

engine::Task<FadeScreen::Guard> FadeScreen::ShowFade(float duration, engine::Color color) {
    auto* overlay = Overlay();
    if (overlay)
        co_await overlay->FadeOut(duration, color, {});
    co_return Guard(overlay);
}

engine::Task<FadeScreen::Guard> FadeScreen::ShowLoading(float duration, std::optional<engine::Color>,
                                                        engine::CancellationToken token) {
    auto* overlay = Overlay();
    if (overlay) {
        co_await overlay->FadeOut(duration, std::nullopt, {});
        overlay->ShowLoadingAnimation();
    }
    token.ThrowIfCancellationRequested();
    co_return Guard(overlay);
}

FadeScreen::Guard::~Guard() {
    // A moved-from guard holds null, so one cover gets one reveal. A destructor cannot await,
    // hence the detached task.
    if (overlay)
        overlay->FadeIn(overlay->CurrentDuration, std::nullopt, {}).Forget();
}
