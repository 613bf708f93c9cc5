/*
 * Shows and hides tooltips on pointer events, either by fading a canvas group or by switching an
 * object on and off. UsesTouchTooltip chooses between hover and click at each event, so the
 * behaviour follows the device in use, unless the fading trigger's mode fixes the choice. The
 * fading trigger keeps a single tween and kills it before starting another. The switching trigger
 * counts its shows and hides, so that a delayed hide can tell whether it is out of date.
 */
#include "ui/TooltipTriggers.h"

#include "core/Utils.h"

#include "engine/assets/Reflection.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

VRELLIN_COMPONENT(CanvasGroupTooltipTrigger) {
    VRELLIN_FIELD(targetCanvasGroup);
    VRELLIN_FIELD(commentTipLabel);
    VRELLIN_FIELD(targetSelectable);
    VRELLIN_FIELD(triggerMode);
    VRELLIN_FIELD(hideOnDisable);
    VRELLIN_FIELD(allowClickPreviewInHoverMode);
    VRELLIN_FIELD(hoverFadeDuration);
    VRELLIN_FIELD(clickFadeDuration);
    VRELLIN_FIELD(clickStayDuration);
    VRELLIN_METHOD(Show);
    VRELLIN_METHOD(Hide);
    VRELLIN_METHOD(PlayOnce);
}

VRELLIN_COMPONENT(SetActiveTooltipTrigger) {
    VRELLIN_FIELD(targetTooltip);
    VRELLIN_FIELD(touchStayDuration);
    VRELLIN_METHOD(Show);
    VRELLIN_METHOD(Hide);
}

bool UsesTouchTooltip() {
    const auto& input = engine::Input::Instance();
    // Touch is asked before the mouse and wins when both would match; the platform decides only
    // when neither does.
    if (input.WasUsed(engine::Device::Touchscreen) || input.LastDevice() == engine::Device::Touchscreen)
        return true;
    if (input.WasUsed(engine::Device::Mouse) || input.LastDevice() == engine::Device::Mouse)
        return false;
    return Utils::IsTouchPlatform();
}

engine::CanvasGroup* CanvasGroupTooltipTrigger::group() {
    // Falls back to a canvas group on the trigger's own object and keeps it; the result is still
    // null when there is none.
    if (!targetCanvasGroup)
        targetCanvasGroup = GetComponent<engine::CanvasGroup>();
    return targetCanvasGroup.Get();
}

bool CanvasGroupTooltipTrigger::CanTrigger() {
    // The selectable is optional: without one, only the group and the component's own state count.
    return group() && IsActiveAndEnabled() && (!targetSelectable || targetSelectable->IsInteractable());
}

bool CanvasGroupTooltipTrigger::UsesClickTooltip() const {
    // A fixed mode overrides the device, and any mode other than Auto and ClickOnly counts as
    // hover.
    if (triggerMode != TriggerMode::Auto)
        return triggerMode == TriggerMode::ClickOnly;
    return UsesTouchTooltip();
}

std::optional<std::string> CanvasGroupTooltipTrigger::TooltipText() const {
    return commentTipLabel ? std::optional(commentTipLabel->text) : std::nullopt;
}

void CanvasGroupTooltipTrigger::SetTooltipText(const std::string& text) {
    if (commentTipLabel)
        commentTipLabel->SetText(text);
}

void CanvasGroupTooltipTrigger::setState(float alpha) {
    if (auto* tip = group()) {
        tip->alpha = alpha;
        // The tip takes no input at any alpha. If it caught the pointer, showing it could end the
        // hover that opened it and make it flicker.
        tip->interactable = false;
        tip->blocksRaycasts = false;
    }
}

void CanvasGroupTooltipTrigger::FadeTo(float target, float duration) {
    auto* tip = group();
    if (!tip)
        return;
    tween.Kill();
    // With no time to fade, the target is set at once and no tween is started.
    if (duration <= 0) {
        setState(target);
        return;
    }
    // Keeps the present alpha, so a fade turned round halfway goes on from where it was.
    setState(tip->alpha);
    tween = engine::Tweens::To(*tip, &engine::CanvasGroup::alpha, target, engine::Seconds(duration));
    tween.SetLink(*this).OnComplete([this, target] { setState(target); });
}

void CanvasGroupTooltipTrigger::PlayOnce() {
    auto* tip = group();
    if (!tip)
        return;
    // Stops a running fade or preview but starts from its alpha, so a second click does not blink.
    // The whole preview lasts two fades and the stay: 0.2 and 1 second make 1.4.
    tween.Kill();
    setState(tip->alpha);
    engine::Sequence preview;
    preview.Append(engine::Tweens::To(*tip, &engine::CanvasGroup::alpha, 1.0f, engine::Seconds(clickFadeDuration)))
        .AppendInterval(engine::Seconds(clickStayDuration))
        .Append(engine::Tweens::To(*tip, &engine::CanvasGroup::alpha, 0.0f, engine::Seconds(clickFadeDuration)));
    preview.SetLink(*this).OnComplete([this] { setState(0); });
    // Kept in the same field as FadeTo's tween, so each can stop the other.
    tween = preview;
}

void CanvasGroupTooltipTrigger::Awake() {
    tween.Kill();
    setState(0);
}

void CanvasGroupTooltipTrigger::OnDisable() {
    tween.Kill();
    // Without `hideOnDisable` the tip keeps the alpha it has at this point.
    if (hideOnDisable)
        setState(0);
}

void CanvasGroupTooltipTrigger::OnPointerEnter(engine::PointerEventData&) {
    if (CanTrigger() && !UsesClickTooltip())
        FadeTo(1, hoverFadeDuration);
}

void CanvasGroupTooltipTrigger::OnPointerExit(engine::PointerEventData&) {
    if (CanTrigger() && !UsesClickTooltip())
        FadeTo(0, hoverFadeDuration);
}

void CanvasGroupTooltipTrigger::OnPointerClick(engine::PointerEventData&) {
    if (CanTrigger() && (UsesClickTooltip() || allowClickPreviewInHoverMode))
        PlayOnce();
}

void SetActiveTooltipTrigger::Show() {
    // Every show or hide takes a new number, which puts any earlier autoHide out of date.
    ++pendingAutoHide;
    if (targetTooltip)
        targetTooltip->SetActive(true);
}

void SetActiveTooltipTrigger::Hide() {
    ++pendingAutoHide;
    if (targetTooltip)
        targetTooltip->SetActive(false);
}

void SetActiveTooltipTrigger::OnPointerEnter(engine::PointerEventData&) {
    if (CanTrigger() && !UsesTouchTooltip())
        Show();
}

void SetActiveTooltipTrigger::OnPointerExit(engine::PointerEventData&) {
    if (CanTrigger() && !UsesTouchTooltip())
        Hide();
}

void SetActiveTooltipTrigger::OnPointerClick(engine::PointerEventData&) {
    if (!CanTrigger())
        return;
    // With a mouse, hovering has already shown the tip, so a click puts it away.
    if (!UsesTouchTooltip()) {
        Hide();
        return;
    }
    // A tap on a tip already shown does not extend its countdown.
    if (targetTooltip->ActiveSelf())
        return;
    Show();
    // Read after Show has raised the number, so the task matches until the next Show or Hide. A
    // stay of zero or less starts no countdown.
    if (touchStayDuration > 0)
        autoHide(pendingAutoHide).Forget();
}

engine::Task<> SetActiveTooltipTrigger::autoHide(int wait) {
    co_await engine::Delay(engine::Seconds(touchStayDuration));
    // A task given 3 that wakes after a Hide and a new Show finds 5 and leaves the newer tip
    // alone.
    if (wait == pendingAutoHide && targetTooltip)
        targetTooltip->SetActive(false);
}
