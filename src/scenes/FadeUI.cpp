/*
 * Runs a full-screen cover as an alpha fade on a canvas group. FadeOut and FadeIn leave the
 * duration and token in members and set the starting alpha, then change visibility;
 * OnChangeVisibility reads those members to build the tween. A running count of covers settles
 * which call may deactivate the object when fades overlap.
 */
#include "scenes/FadeUI.h"

#include "state/UIStrings.h"

#include "engine/Format.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"

VRELLIN_COMPONENT(FadeUI) {
    VRELLIN_INHERIT(novel::CustomPanel);
    VRELLIN_FIELD(fadeImage);
    VRELLIN_FIELD(container);
    VRELLIN_FIELD(info);
    VRELLIN_FIELD(loadingSkeletonGraphic);
    VRELLIN_FIELD(retryBtn);
}

void FadeUI::Awake() {
    group();
}

// Looked up on demand and added if absent, so callers get a group even before Awake has run.
engine::CanvasGroup& FadeUI::group() {
    if (!canvasGroup) {
        auto* found = GetComponent<engine::CanvasGroup>();
        canvasGroup = found ? found : &GetGameObject().AddComponent<engine::CanvasGroup>();
    }
    return *canvasGroup;
}

void FadeUI::paint(std::optional<engine::Color> color) {
    if (color && fadeImage)
        fadeImage->color = *color;
}

engine::Task<> FadeUI::FadeOut(float duration, std::optional<engine::Color> color, engine::CancellationToken token) {
    // Counted before the first suspension, so a reveal still in flight notices this cover as soon
    // as it resumes.
    ++covers;
    group().alpha = 0;
    GetGameObject().SetActive(true);
    CurrentDuration = duration;
    paint(color);
    HideLoadingAnimation();
    fadeToken = token;
    co_await ChangeVisibility(true);
}

engine::Task<> FadeUI::FadeIn(float duration, std::optional<engine::Color> color, engine::CancellationToken token) {
    // The count is copied before waiting. If it is 3 here and a FadeOut raises it to 4 meanwhile,
    // 3 no longer matches and the object stays active.
    const int cover = covers;
    CurrentDuration = duration;
    group().alpha = 1;
    paint(color);
    HideLoadingAnimation();
    fadeToken = token;
    co_await ChangeVisibility(false);
    // A cover that began during the reveal owns the overlay now.
    if (cover == covers)
        GetGameObject().SetActive(false);
}

engine::Task<> FadeUI::OnChangeVisibility(bool show) {
    auto& canvas = group();
    // The overlay swallows taps while it covers anything at all.
    canvas.blocksRaycasts = show;
    canvas.interactable = show;
    // The previous tween must go first, or two tweens would write the same alpha.
    fade.Kill();
    const float target = show ? 1.0f : 0.0f;
    // A zero or negative duration jumps straight to the target, without a tween or a look at the
    // token.
    if (CurrentDuration <= 0) {
        canvas.alpha = target;
        co_return;
    }
    fade = engine::Tweens::To(canvas, &engine::CanvasGroup::alpha, target, engine::Seconds(CurrentDuration));
    // Cancelling completes the tween instead of throwing, so the awaiting fade carries on to its
    // end. The registration is a local and lasts until the await returns.
    auto registration = fadeToken.Register([tween = fade]() mutable { tween.Complete(); });
    co_await fade;
}

void FadeUI::UpdateProgress(float progress) {
    if (!info)
        return;
    // At 0.5 the text is formatted with 50; above 0.99 the preparing text replaces the number.
    info->SetText(progress > 0.99f ? UIStrings::准备中 : engine::Format(UIStrings::加载进度, progress * 100.0));
}

void FadeUI::ShowLoadingAnimation() {
    if (container)
        container->GetGameObject().SetActive(true);
    // A retry before may have left its button in place of the text.
    if (retryBtn)
        retryBtn->GetGameObject().SetActive(false);
    if (info) {
        info->GetGameObject().SetActive(true);
        info->SetText(UIStrings::准备中);
    }
    // Each wait opens the book at its first page.
    if (loadingSkeletonGraphic) {
        loadingSkeletonGraphic->GetSkeleton().SetToSetupPose();
        loadingSkeletonGraphic->State().ClearTracks();
        loadingSkeletonGraphic->State().SetAnimation(0, "翻书", true);
    }
}

void FadeUI::HideLoadingAnimation() {
    if (container)
        container->GetGameObject().SetActive(false);
}

engine::Task<> FadeUI::ShowRetryButton() {
    if (container)
        container->GetGameObject().SetActive(true);
    if (info)
        info->GetGameObject().SetActive(false);
    if (retryBtn) {
        retryBtn->GetGameObject().SetActive(true);
        // Cleared before listening, so a click from an earlier retry cannot end this wait. The
        // handler is removed afterwards, so repeated retries do not pile up listeners.
        retried = false;
        retryBtn->onClick.Add(*this, &FadeUI::onRetry);
        while (!retried)
            co_await engine::NextFrame();
        retryBtn->onClick.Remove(*this, &FadeUI::onRetry);
    }
    ShowLoadingAnimation();
}

void FadeUI::Uncover() {
    // Raising the count here makes a pending reveal skip its own deactivation, which this call
    // already does.
    ++covers;
    fade.Kill();
    HideLoadingAnimation();
    group().alpha = 0;
    ChangeVisibility(false).Forget();
    GetGameObject().SetActive(false);
}
