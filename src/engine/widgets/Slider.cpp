/*
 * Keeps a number between two ends and shows it by moving the anchors of a fill and a handle.
 * Pointer input becomes a fraction in follow, and arrow keys become a step in OnMove; both end in
 * set, which limits the value, places the rectangles and then tells the listeners. Direction
 * matters only when converting to or from the screen, so the value itself runs from minValue to
 * maxValue in every direction.
 */
#include "engine/widgets/Slider.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

VRELLIN_COMPONENT(Slider) {
    VRELLIN_INHERIT(Selectable);
    VRELLIN_FIELD(minValue);
    VRELLIN_FIELD(maxValue);
    VRELLIN_FIELD(wholeNumbers);
    VRELLIN_FIELD(direction);
    VRELLIN_FIELD(fillRect);
    VRELLIN_FIELD(handleRect);
    VRELLIN_FIELD(value);
    VRELLIN_FIELD(onValueChanged);
    VRELLIN_METHOD(SetValue);
}

void Slider::Awake() {
    Selectable::Awake();
    set(value, false);
    // set returns early when the value is already valid, so the rectangles need placing here in
    // any case.
    place();
}

bool Slider::isHorizontal() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}

bool Slider::isReversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::NormalizedValue() const {
    // Equal ends would divide by zero; the slider then counts as being at its start.
    if (maxValue == minValue)
        return 0;
    return (value - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::set(float newValue, bool notify) {
    // The ends may be given in either order, while std::clamp needs the lower bound first.
    float clamped = std::clamp(newValue, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers)
        clamped = std::round(clamped);
    if (clamped == value)
        return;
    value = clamped;
    // Placed before the listeners run, so they find both the value and the rectangles up to date.
    place();
    if (notify)
        onValueChanged(value);
}

void Slider::place() {
    const float fraction = NormalizedValue();
    const int axis = isHorizontal() ? 0 : 1;
    if (auto* fill = fillRect.Get()) {
        Anchors anchors{{0, 0}, {1, 1}};
        // The fill grows from the starting side: at fraction 0.3 it spans 0 to 0.3, or 0.7 to 1
        // when reversed, and the handle sits at 0.3 or 0.7.
        if (isReversed())
            anchors.min[axis] = 1 - fraction;
        else
            anchors.max[axis] = fraction;
        fill->anchors = anchors;
    }
    if (auto* handle = handleRect.Get()) {
        Anchors anchors{{0, 0}, {1, 1}};
        anchors.min[axis] = anchors.max[axis] = isReversed() ? 1 - fraction : fraction;
        handle->anchors = anchors;
    }
}

// The value follows the pointer along the area the handle (or the fill) moves in.
void Slider::follow(glm::vec2 world) {
    // The parent is measured because the moving rectangle itself shifts with the value. Without
    // such a parent the slider's own rectangle serves.
    RectTransform* moving = handleRect ? handleRect.Get() : fillRect.Get();
    GameObject* areaObject = moving ? moving->GetGameObject().Parent() : nullptr;
    auto* area = areaObject ? dynamic_cast<RectTransform*>(&areaObject->GetTransform()) : nullptr;
    if (!area)
        area = &static_cast<RectTransform&>(GetTransform());
    const Rect bounds = area->LocalRect();
    const glm::vec2 local = area->InverseTransformPoint(world);
    const int axis = isHorizontal() ? 0 : 1;
    if (bounds.Size()[axis] <= 0)
        return;
    float fraction = std::clamp((local[axis] - bounds.min[axis]) / bounds.Size()[axis], 0.0f, 1.0f);
    // On an area from 0 to 200, a pointer at 80 gives 0.4, or 0.6 when reversed.
    SetNormalizedValue(isReversed() ? 1 - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable())
        follow(event.position);
}

void Slider::OnDrag(PointerEventData& event) {
    if (IsInteractable())
        follow(event.position);
}

void Slider::OnMove(MoveDirection move) {
    if (!IsInteractable())
        return;
    const bool along = isHorizontal() ? (move == MoveDirection::Left || move == MoveDirection::Right)
                                      : (move == MoveDirection::Up || move == MoveDirection::Down);
    if (!along)
        return;
    // Reversal flips the key's meaning: with RightToLeft, Left moves towards maxValue, and with
    // TopToBottom, Down does.
    const bool towardsEnd = (move == MoveDirection::Right || move == MoveDirection::Up) != isReversed();
    // A tenth of the range, with its sign: for ends 10 and 0 the step is -1, which still leads
    // towards maxValue.
    const float step = wholeNumbers ? 1 : (maxValue - minValue) * 0.1f;
    SetValue(value + (towardsEnd ? step : -step));
}

} // namespace engine
