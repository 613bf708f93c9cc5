/*
 * Animates and recolours buttons and toggles in answer to pointer events, state changes and direct
 * calls. The scaling classes keep their running tween in a member and kill it before starting the
 * next, so two never compete for one scale. The labelled controls override ShowState: the base
 * control draws itself first, then the shared LabelTint code moves the label to the colour of the
 * new state.
 */
#include "ui/ButtonTween.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/TextureAssets.h"

VRELLIN_COMPONENT(ButtonTween) {
    VRELLIN_FIELD(duration);
    VRELLIN_FIELD(scale);
    VRELLIN_METHOD(OnPointerEnter);
    VRELLIN_METHOD(OnPointerExit);
    VRELLIN_METHOD(ShakeTransform);
}

VRELLIN_COMPONENT(HoverScaleButtonBehavior) {
    VRELLIN_INHERIT(engine::Button);
}

VRELLIN_COMPONENT(ButtonSpriteChanger) {
    VRELLIN_FIELD(normalSprite);
    VRELLIN_FIELD(pressedSprite);
    VRELLIN_FIELD(normalAlpha);
    VRELLIN_FIELD(pressedAlpha);
    VRELLIN_FIELD(image);
    VRELLIN_METHOD(ChangeSprite);
    VRELLIN_METHOD(RecoverButton);
}

namespace {

// Registers the LabelTint fields for both labelled controls, so a field added there needs to be
// listed only here.
template <class Control>
void describeLabelTint(engine::TypeBuilder<Control>& type) {
    VRELLIN_FIELD(labelText);
    VRELLIN_FIELD(labelNormal);
    VRELLIN_FIELD(labelHighlighted);
    VRELLIN_FIELD(labelPressed);
    VRELLIN_FIELD(labelSelected);
    VRELLIN_FIELD(labelDisabled);
    VRELLIN_FIELD(labelFadeDuration);
    VRELLIN_FIELD(labelColorMultiplier);
}

} // namespace

VRELLIN_COMPONENT(QKLabeledButton) {
    VRELLIN_INHERIT(engine::Button);
    describeLabelTint(type);
    VRELLIN_FIELD(EnableTextTween);
}

VRELLIN_COMPONENT(LabeledToggle) {
    VRELLIN_INHERIT(engine::Toggle);
    describeLabelTint(type);
}

// Hovering is measured from this scale: an object set up at 2 grows to 2.2 with the default factor
// of 1.1, and returns to 2.
void ButtonTween::Awake() {
    originalScale = GetTransform().localScale;
}

void ButtonTween::OnPointerEnter() {
    tween.Kill();
    tween = engine::Tweens::Scale(GetTransform(), originalScale * scale, engine::Seconds(duration));
    tween.SetEase(ease).SetLink(*this);
}

void ButtonTween::OnPointerExit() {
    tween.Kill();
    tween = engine::Tweens::Scale(GetTransform(), originalScale, engine::Seconds(duration));
    tween.SetEase(ease).SetLink(*this);
}

void ButtonTween::ShakeTransform() {
    auto& transform = GetTransform();
    const glm::vec2 rest = transform.localPosition;
    // Each way takes a quarter of `duration`: 0.125 s out and 0.125 s back by default, half of
    // `duration` in all.
    const auto half = engine::Seconds(duration * 0.25);
    engine::Sequence shake;
    shake.Append(engine::Tweens::Move(transform, rest + glm::vec2{3, 0}, half))
        .Append(engine::Tweens::Move(transform, rest, half));
    shake.SetLink(*this);
}

// Scales are absolute here, unlike in ButtonTween: growth starts at 1 and ends at 1.1, whatever
// scale the object was given. A button that is not interactable gets only the base handling,
// without selection or OnEnter.
void HoverScaleButtonBehavior::OnPointerEnter(engine::PointerEventData& event) {
    engine::Button::OnPointerEnter(event);
    if (!IsInteractable())
        return;
    GetTransform().localScale = {1, 1};
    grow.Kill();
    grow = engine::Tweens::Scale(GetTransform(), {1.1f, 1.1f}, engine::Seconds(0.15));
    grow.SetLink(*this);
    Select();
    OnEnter.Invoke(this);
}

void HoverScaleButtonBehavior::OnPointerExit(engine::PointerEventData& event) {
    engine::Button::OnPointerExit(event);
    if (!IsInteractable())
        return;
    grow.Kill();
    grow = engine::Tweens::Scale(GetTransform(), {1, 1}, engine::Seconds(0.15));
    grow.SetLink(*this);
    OnExit.Invoke(this);
}

// Kills the tween and snaps the scale back, so a button disabled while hovered does not reappear
// enlarged.
void HoverScaleButtonBehavior::OnDisable() {
    grow.Kill();
    GetTransform().localScale = {1, 1};
    engine::Button::OnDisable();
}

// Falls back to the image on the same object, and looks again on the next call if none was found.
engine::Image* ButtonSpriteChanger::target() {
    if (!image)
        image = GetComponent<engine::Image>();
    return image.Get();
}

void ButtonSpriteChanger::ChangeSprite() {
    auto* picture = target();
    if (!picture)
        return;
    // `isPressed` still holds the look being left. The first call therefore shows the pressed
    // sprite at alpha 0.2 by default, and the second the normal one at alpha 1.
    picture->sprite = isPressed ? normalSprite : pressedSprite;
    picture->color.a = isPressed ? normalAlpha : pressedAlpha;
    isPressed = !isPressed;
}

void ButtonSpriteChanger::RecoverButton() {
    if (auto* picture = target())
        picture->sprite = normalSprite;
    // Reset even without an image, so the next ChangeSprite shows the pressed look.
    isPressed = false;
}

engine::Label* LabelTint::FindLabel(engine::Component& control) {
    if (!labelText)
        labelText = control.GetComponentInChildren<engine::Label>(true);
    return labelText.Get();
}

void LabelTint::TintLabel(engine::Label& label, engine::SelectionState state) {
    using engine::SelectionState;
    const engine::Color base = state == SelectionState::Normal        ? labelNormal
                               : state == SelectionState::Highlighted ? labelHighlighted
                               : state == SelectionState::Pressed     ? labelPressed
                               : state == SelectionState::Selected    ? labelSelected
                               : state == SelectionState::Disabled    ? labelDisabled
                                                                      : engine::Color::White();
    // Channels are multiplied one by one: the default pressed red of 0.78 with a multiplier of 0.5
    // gives 0.39.
    const engine::Color target{base.r * labelColorMultiplier.r, base.g * labelColorMultiplier.g,
                               base.b * labelColorMultiplier.b, base.a * labelColorMultiplier.a};
    // The running tint has to end before the direct assignment below too, or it would go on
    // writing over the new colour.
    if (tintTweener.IsActive())
        tintTweener.Complete();
    if (labelFadeDuration <= 0) {
        label.color = target;
        return;
    }
    // The cast makes the object's type match the member pointer, which names `color` through
    // Graphic.
    tintTweener = engine::Tweens::To<engine::Color>(*static_cast<engine::Graphic*>(&label), &engine::Graphic::color,
                                                    target, engine::Seconds(labelFadeDuration));
    tintTweener.SetEase(engine::Ease::Linear).SetRealtime();
}

// Shows the current state again because a new multiplier alone changes no state. The label follows
// only while `EnableTextTween` is on.
void QKLabeledButton::SetLabelColorMultiplier(engine::Color value) {
    labelColorMultiplier = value;
    ShowState(State());
}

void QKLabeledButton::ResetTextColor() {
    // Completed before the alpha is cleared; a tint still running would bring the label back into
    // view.
    if (tintTweener.IsActive())
        tintTweener.Complete();
    if (auto* label = Label())
        label->color.a = 0;
}

void QKLabeledButton::ShowState(engine::SelectionState state) {
    engine::Button::ShowState(state);
    // With the flag off the label keeps its colour, while the button itself still shows the state.
    if (auto* label = Label(); label && EnableTextTween)
        TintLabel(*label, state);
}

void LabeledToggle::SetLabelColorMultiplier(engine::Color value) {
    labelColorMultiplier = value;
    ShowState(State());
}

void LabeledToggle::ShowState(engine::SelectionState state) {
    engine::Toggle::ShowState(state);
    if (auto* label = Label())
        TintLabel(*label, state);
}
