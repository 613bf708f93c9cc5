#pragma once

#include "novel/ui/CustomPanel.h"
#include "state/SceneFlow.h"

#include "engine/async/Cancellation.h"
#include "engine/scene/Handle.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"

/// The full-screen overlay that covers and reveals the screen, at scene changes and around menu switches, with a
/// loading box of a page-turning picture, the load's progress and a retry button. It lives for the whole process.
class FadeUI : public novel::CustomPanel, public IFadeOverlay {
public:
    engine::Handle<engine::Image> fadeImage;
    /// The loading box.
    engine::Handle<engine::RectTransform> container;
    engine::Handle<engine::Label> info;
    /// The turning book; the box works without it.
    engine::Handle<engine::SkeletonGraphic> loadingSkeletonGraphic;
    engine::Handle<engine::Button> retryBtn;

    /// Seconds of the last cover or reveal; a fade handle reveals with it.
    float CurrentDuration = 0;

    /// Covers the screen from transparent in `color`, or in the colour it had.
    engine::Task<> FadeOut(float duration, std::optional<engine::Color> color, engine::CancellationToken token);
    /// Reveals the screen from opaque. The overlay leaves the tree at the end unless a cover began meanwhile.
    engine::Task<> FadeIn(float duration, std::optional<engine::Color> color, engine::CancellationToken token);

    engine::Task<> FadeOut(float duration, std::optional<engine::Color> color) override {
        return FadeOut(duration, color, {});
    }
    engine::Task<> FadeIn(float duration, std::optional<engine::Color> color) override {
        return FadeIn(duration, color, {});
    }
    /// `progress` runs from 0 to 1; the text shows it in whole percent until the load is all but done.
    void UpdateProgress(float progress) override;
    void ShowLoadingAnimation() override;
    void HideLoadingAnimation() override;
    /// Swaps the progress text for the retry button and waits for its click; then the book turns again.
    engine::Task<> ShowRetryButton();
    void Uncover() override;

    void Awake() override;

protected:
    engine::Task<> OnChangeVisibility(bool show) override;

private:
    engine::CanvasGroup& group();
    void paint(std::optional<engine::Color> color);
    void onRetry() { retried = true; }

    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Tween fade;
    engine::CancellationToken fadeToken;
    /// Counts covers, so a reveal knows whether a newer one took the overlay over.
    int covers = 0;
    bool retried = false;
};
