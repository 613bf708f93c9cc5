#pragma once

#include "engine/Color.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

#include "scenes/FadeUI.h"

/// Cover the screen, do some work, reveal it: awaiting `ShowFade` covers the screen and answers a guard whose end
/// starts the reveal, not waited for.
class FadeScreen {
public:
    static constexpr float DefaultDuration = 0.5f;
    static engine::Color DefaultFadeColor() { return engine::Color::Black(); }

    class Guard {
    public:
        explicit Guard(engine::Handle<FadeUI> overlay) : overlay(std::move(overlay)) {}
        Guard(Guard&& other) noexcept : overlay(std::exchange(other.overlay, nullptr)) {}
        Guard& operator=(Guard&&) = delete;
        ~Guard();

    private:
        engine::Handle<FadeUI> overlay;
    };

    /// The overlay is taken from the UI service on first use; without one the guard covers nothing.
    static FadeScreen& Shared();
    /// Lets tests and the boot hand in the overlay.
    void SetOverlay(FadeUI* overlay) { fadeUI = overlay; }
    FadeUI* Overlay();

    engine::Task<Guard> ShowFade(float duration = DefaultDuration, engine::Color color = DefaultFadeColor());
    /// Covers the screen in the overlay's present colour and shows the loading box with its animation. `color`
    /// is accepted for symmetry with `ShowFade` and changes nothing. A token cancelled meanwhile fails the task
    /// and leaves the cover up, loading box and all, for the canceller to deal with.
    engine::Task<Guard> ShowLoading(float duration = DefaultDuration, std::optional<engine::Color> color = std::nullopt,
                                    engine::CancellationToken token = {});

private:
    engine::Handle<FadeUI> fadeUI;
};
