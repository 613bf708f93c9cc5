#pragma once

#include "engine/Delegate.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/PointerEvents.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

/// Moves a content rectangle inside a viewport by dragging and by the wheel, never past its edges. Let go in
/// motion, the content glides on and slows down when `inertia` is on. Content smaller than the viewport stays at
/// its top left.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Handle<RectTransform> content;
    /// The visible window; its own rectangle when unset.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    /// The share of its speed the content keeps after a second of gliding.
    float decelerationRate = 0.135f;
    /// Design units a notch of the wheel scrolls.
    float scrollSensitivity = 60;
    /// The normalised position, whenever the content moved.
    Delegate<glm::vec2> onValueChanged;

    /// 0 at the left and bottom, 1 at the right and top; 0 on an axis where the content fits.
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float position);
    /// Ends any glide.
    void StopMovement() { velocity = {}; }
    glm::vec2 Velocity() const { return velocity; }

    RectTransform& Viewport() const;
    /// The content's rectangle in the viewport's space.
    Rect ContentBounds() const;

    void LateUpdate() override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;

private:
    /// Moves the content by `offset` in viewport units, as far as its edges allow, and tells the listeners.
    void moveBy(glm::vec2 offset);
    /// How far the content may move from where it is, per axis.
    Rect allowedMove() const;

    glm::vec2 velocity{};
    bool dragging = false;
    glm::vec2 dragPointer{};
    glm::vec2 lastContentPosition{};
};

} // namespace engine
