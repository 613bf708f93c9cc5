#pragma once

#include "engine/Delegate.h"
#include "engine/assets/FieldReaders.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between two ends that the player sets by pressing or dragging along the slider, or with the arrow keys
/// while it is selected. The fill stretches from the start to the value and the handle sits at the value.
class Slider : public Selectable, public IDragHandler, public IMoveHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Delegate<float> onValueChanged;

    float Value() const { return value; }
    /// Clamped to the ends, and rounded with `wholeNumbers`; the listeners hear of a change.
    void SetValue(float newValue) { set(newValue, true); }
    void SetValueWithoutNotify(float newValue) { set(newValue, false); }
    /// From 0 at the start to 1 at the end.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    void Awake() override;
    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnMove(MoveDirection move) override;

private:
    VRELLIN_DESCRIBED(Slider);

    void set(float newValue, bool notify);
    void place();
    void follow(glm::vec2 world);
    bool isHorizontal() const;
    bool isReversed() const;

    float value = 0;
};

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::pair<std::string_view, SliderDirection> values[] = {
        {"leftToRight", SliderDirection::LeftToRight},
        {"rightToLeft", SliderDirection::RightToLeft},
        {"bottomToTop", SliderDirection::BottomToTop},
        {"topToBottom", SliderDirection::TopToBottom}};
};

} // namespace engine
