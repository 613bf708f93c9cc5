#pragma once

#include "engine/Color.h"
#include "engine/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Toggle.h"

/// Grows its object while hovered and shakes it on demand; the hover handlers are bound to pointer events.
class ButtonTween : public engine::Component {
public:
    float duration = 0.5f;
    float scale = 1.1f;
    engine::Ease ease = engine::Ease::InOutSine;

    void OnPointerEnter();
    void OnPointerExit();
    /// A nudge of 3 units along x and back.
    void ShakeTransform();

    void Awake() override;

private:
    glm::vec2 originalScale{1, 1};
    engine::Tween tween;
};

/// A button that grows a little while the pointer is over it, and tells who listens.
class HoverScaleButtonBehavior : public engine::Button {
public:
    engine::Event<HoverScaleButtonBehavior*> OnEnter;
    engine::Event<HoverScaleButtonBehavior*> OnExit;

    void OnPointerEnter(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;
    void OnDisable() override;

private:
    engine::Tween grow;
};

/// Swaps its image between a normal and a pressed look each time it is asked.
class ButtonSpriteChanger : public engine::Component {
public:
    engine::AssetName normalSprite;
    engine::AssetName pressedSprite;
    float normalAlpha = 1;
    float pressedAlpha = 0.2f;
    engine::Handle<engine::Image> image;

    void ChangeSprite();
    /// Back to the normal picture; the colour stays as it is.
    void RecoverButton();
    bool IsPressed() const { return isPressed; }

private:
    engine::Image* target();

    bool isPressed = false;
};

/// The colours a label takes in each state of the control it sits on, times `labelColorMultiplier`, and the tint
/// that takes it there over `labelFadeDuration` seconds of real time.
class LabelTint {
public:
    /// The first label below the control when unset.
    engine::Handle<engine::Label> labelText;
    engine::Color labelNormal = engine::Color::White();
    engine::Color labelHighlighted{0.96f, 0.96f, 0.96f, 1};
    engine::Color labelPressed{0.78f, 0.78f, 0.78f, 1};
    engine::Color labelSelected{0.96f, 0.96f, 0.96f, 1};
    engine::Color labelDisabled{0.78f, 0.78f, 0.78f, 0.5f};
    float labelFadeDuration = 0.1f;
    engine::Color labelColorMultiplier = engine::Color::White();

protected:
    /// The label, looked up below `control` once and kept.
    engine::Label* FindLabel(engine::Component& control);
    /// Ends a tint still running, then moves the label to the colour of `state`.
    void TintLabel(engine::Label& label, engine::SelectionState state);

    engine::Tween tintTweener;
};

/// A button whose label's colour follows its state, when `EnableTextTween` is on.
class QKLabeledButton : public engine::Button, public LabelTint {
public:
    bool EnableTextTween = false;

    engine::Label* Label() { return FindLabel(*this); }
    /// Shows the current state again in the new colours.
    void SetLabelColorMultiplier(engine::Color value);
    /// Ends the label's tint at once and makes the label fully transparent.
    void ResetTextColor();

protected:
    void ShowState(engine::SelectionState state) override;
};

/// A toggle whose label's colour follows its state, as `QKLabeledButton`'s does, always.
class LabeledToggle : public engine::Toggle, public LabelTint {
public:
    engine::Label* Label() { return FindLabel(*this); }
    /// Shows the current state again in the new colours.
    void SetLabelColorMultiplier(engine::Color value);

protected:
    void ShowState(engine::SelectionState state) override;
};

namespace WidgetExtension {

inline void ResetTextColor(QKLabeledButton& self) {
    self.ResetTextColor();
}

} // namespace WidgetExtension
