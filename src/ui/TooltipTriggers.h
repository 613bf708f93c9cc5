#pragma once

#include "engine/assets/FieldReaders.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/PointerEvents.h"
#include "engine/widgets/Selectable.h"

#include <optional>
#include <string>

/// Whether the player is working the screen by touch now, so tips show on a tap rather than on hover.
bool UsesTouchTooltip();

/// Fades a tip's canvas group in while hovered, or, by touch, shows it for a while after a tap. The tip never takes
/// input itself.
class CanvasGroupTooltipTrigger : public engine::Component,
                                  public engine::IPointerEnterHandler,
                                  public engine::IPointerExitHandler,
                                  public engine::IPointerClickHandler {
public:
    enum class TriggerMode { Auto = 0, HoverOnly = 1, ClickOnly = 2 };

    engine::Handle<engine::CanvasGroup> targetCanvasGroup;
    engine::Handle<engine::Label> commentTipLabel;
    engine::Handle<engine::Selectable> targetSelectable;
    TriggerMode triggerMode = TriggerMode::Auto;
    bool hideOnDisable = true;
    bool allowClickPreviewInHoverMode = false;
    float hoverFadeDuration = 0.3f;
    float clickFadeDuration = 0.3f;
    float clickStayDuration = 2.5f;

    std::optional<std::string> TooltipText() const;
    void SetTooltipText(const std::string& text);
    void Show() { FadeTo(1, hoverFadeDuration); }
    void Hide() { FadeTo(0, hoverFadeDuration); }
    void FadeTo(float target, float duration);
    /// In, a stay, and out again.
    void PlayOnce();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override { tween.Kill(); }
    void OnPointerEnter(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;
    void OnPointerClick(engine::PointerEventData& event) override;

private:
    engine::CanvasGroup* group();
    bool CanTrigger();
    bool UsesClickTooltip() const;
    void setState(float alpha);

    engine::Tween tween;
};

/// Shows a tip object while hovered, or, by touch, for a few seconds after a tap.
class SetActiveTooltipTrigger : public engine::Component,
                                public engine::IPointerEnterHandler,
                                public engine::IPointerExitHandler,
                                public engine::IPointerClickHandler {
public:
    engine::Handle<engine::GameObject> targetTooltip;
    /// Seconds of game time a tapped tip stays; 0 or less keeps it.
    float touchStayDuration = 3;

    void Show();
    void Hide();

    void OnEnable() override { Hide(); }
    void OnDisable() override { Hide(); }
    void OnPointerEnter(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;
    void OnPointerClick(engine::PointerEventData& event) override;

private:
    bool CanTrigger() const { return targetTooltip && IsActiveAndEnabled(); }
    engine::Task<> autoHide(int wait);

    /// Counts the auto-hides started; a wait that is no longer the latest one hides nothing.
    int pendingAutoHide = 0;
};

template <>
struct engine::EnumNames<CanvasGroupTooltipTrigger::TriggerMode> {
    using Mode = CanvasGroupTooltipTrigger::TriggerMode;
    static constexpr std::pair<std::string_view, Mode> values[] = {
        {"auto", Mode::Auto}, {"hoverOnly", Mode::HoverOnly}, {"clickOnly", Mode::ClickOnly}};
};
