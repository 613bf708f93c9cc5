/*
 * Scrolls a content rectangle within a viewport. Dragging, the wheel, the glide and the normalised
 * setters all go through moveBy, which limits the offset with allowedMove, shifts the content and
 * tells the listeners. Measuring is done in the viewport's space, with y growing upwards.
 * LateUpdate turns the content's movement during a drag into a velocity, then spends that velocity
 * as a glide once the drag ends.
 */
#include "engine/widgets/ScrollRect.h"

#include "engine/assets/Reflection.h"
#include "engine/async/Scheduler.h"
#include "engine/scene/GameObject.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

VRELLIN_COMPONENT(ScrollRect) {
    VRELLIN_FIELD(content);
    VRELLIN_FIELD(viewport);
    VRELLIN_FIELD(horizontal);
    VRELLIN_FIELD(vertical);
    VRELLIN_FIELD(inertia);
    VRELLIN_FIELD(decelerationRate);
    VRELLIN_FIELD(scrollSensitivity);
    VRELLIN_FIELD(onValueChanged);
}

RectTransform& ScrollRect::Viewport() const {
    if (auto* view = viewport.Get())
        return *view;
    return static_cast<RectTransform&>(GetTransform());
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform& view = Viewport();
    // Starts inside out, so the first corner sets both ends; taking all the corners gives an
    // upright box even when the content is rotated against the viewport.
    Rect bounds{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (glm::vec2 corner : content->WorldCorners()) {
        const glm::vec2 local = view.InverseTransformPoint(corner);
        bounds.min = glm::min(bounds.min, local);
        bounds.max = glm::max(bounds.max, local);
    }
    return bounds;
}

Rect ScrollRect::allowedMove() const {
    const Rect view = Viewport().LocalRect();
    const Rect bounds = ContentBounds();
    Rect allowed;
    for (int axis = 0; axis < 2; ++axis) {
        // A horizontal list starts at its left edge, a vertical one at its top.
        const bool fromMin = axis == 0;
        // Content that fits has a single allowed offset, the one that brings it to its starting
        // edge.
        if (bounds.Size()[axis] <= view.Size()[axis]) {
            const float pinned = fromMin ? view.min[axis] - bounds.min[axis] : view.max[axis] - bounds.max[axis];
            allowed.min[axis] = allowed.max[axis] = pinned;
        } else {
            // For a view from 0 to 100 and content from -200 to 100 on the y axis, the range is 0
            // to 200: the content is at its top, so it can move up by 200 but not down.
            allowed.min[axis] = view.max[axis] - bounds.max[axis];
            allowed.max[axis] = view.min[axis] - bounds.min[axis];
        }
    }
    return allowed;
}

void ScrollRect::moveBy(glm::vec2 offset) {
    if (!content)
        return;
    if (!horizontal)
        offset.x = 0;
    if (!vertical)
        offset.y = 0;
    const Rect allowed = allowedMove();
    const glm::vec2 clamped = glm::clamp(offset, allowed.min, allowed.max);
    // A shortened offset means that an edge was reached, so the speed on that axis is dropped
    // while the other axis keeps its own.
    for (int axis = 0; axis < 2; ++axis)
        if (clamped[axis] != offset[axis])
            velocity[axis] = 0;
    if (clamped == glm::vec2{})
        return;
    // The content may hang below the viewport at some depth: move it by the same distance in its parent's space.
    const RectTransform& view = Viewport();
    const Transform* parent = content->Parent();
    auto inParent = [&](glm::vec2 local) {
        const glm::vec2 world = view.TransformPoint(local);
        return parent ? parent->InverseTransformPoint(world) : world;
    };
    // Subtracting the mapped origin cancels the translation between the two spaces and leaves
    // scale and rotation. Under a parent scaled by 2 against the viewport, an offset of 10 moves
    // localPosition by 5.
    content->localPosition += inParent(clamped) - inParent({0, 0});
    onValueChanged(NormalizedPosition());
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    if (!content)
        return {};
    const Rect view = Viewport().LocalRect();
    const Rect bounds = ContentBounds();
    glm::vec2 position{};
    for (int axis = 0; axis < 2; ++axis) {
        const float room = bounds.Size()[axis] - view.Size()[axis];
        // With a view from 0 to 100 and content from -200 to 100, room is 200 and the position is
        // (0 + 200) / 200 = 1, the top. Without room the axis stays 0, which also avoids dividing
        // by zero.
        if (room > 0)
            position[axis] = std::clamp((view.min[axis] - bounds.min[axis]) / room, 0.0f, 1.0f);
    }
    return position;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    if (!content)
        return;
    const Rect view = Viewport().LocalRect();
    const Rect bounds = ContentBounds();
    glm::vec2 offset{};
    for (int axis = 0; axis < 2; ++axis) {
        const float room = bounds.Size()[axis] - view.Size()[axis];
        // Solves NormalizedPosition for the offset. In the same example, position 0.25 gives 0 -
        // 0.25 * 200 + 200 = 150, which brings the content's lower edge to -50, and 50 / 200 is
        // 0.25 again.
        if (room > 0)
            offset[axis] = view.min[axis] - std::clamp(position[axis], 0.0f, 1.0f) * room - bounds.min[axis];
    }
    // moveBy clears the velocity on an axis it clamps; putting it back lets a glide go on after
    // the position is set.
    const glm::vec2 keepVelocity = velocity;
    moveBy(offset);
    velocity = keepVelocity;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalizedPosition({NormalizedPosition().x, position});
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    SetNormalizedPosition({position, NormalizedPosition().y});
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    dragging = true;
    velocity = {};
    dragPointer = Viewport().InverseTransformPoint(event.position);
    // Gives LateUpdate a starting point, so the first measured speed covers only movement since
    // the drag began.
    lastContentPosition = content ? content->localPosition : glm::vec2{};
}

void ScrollRect::OnDrag(PointerEventData& event) {
    if (!dragging)
        return;
    const glm::vec2 pointer = Viewport().InverseTransformPoint(event.position);
    moveBy(pointer - dragPointer);
    // Updated even when an edge held the content back, so it follows at once when the pointer
    // turns round.
    dragPointer = pointer;
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging = false;
    if (!inertia)
        velocity = {};
}

void ScrollRect::OnScroll(PointerEventData& event) {
    glm::vec2 notches = event.scrollDelta;
    // A list that scrolls one way takes either wheel.
    if (vertical && !horizontal && std::abs(notches.x) > std::abs(notches.y))
        notches = {0, notches.x};
    if (horizontal && !vertical && std::abs(notches.y) > std::abs(notches.x))
        notches = {notches.y, 0};
    // Turning up or left shows what lies above or to the left.
    moveBy(glm::vec2{notches.x, -notches.y} * scrollSensitivity);
    velocity = {};
}

void ScrollRect::LateUpdate() {
    if (!content)
        return;
    // Real time, so a paused game still scrolls; a stall does not throw the content away.
    const float delta = std::min(Time::RealDelta(), static_cast<float>(Scheduler::maxDelta.count()));
    // The speed below is a division by delta, so a frame without elapsed time is left out.
    if (delta <= 0)
        return;
    if (dragging) {
        // The speed the content is dragged at, smoothed over a few frames, becomes its glide on release.
        const glm::vec2 moved = content->localPosition - lastContentPosition;
        // At a delta of 0.02 the new speed weighs 0.2: a steady drag at 500 gives 100 after the
        // first frame and 180 after the second. Holding the pointer still fades the speed in the
        // same way, so a late release hardly glides.
        velocity = glm::mix(velocity, moved / delta, std::min(delta * 10, 1.0f));
        lastContentPosition = content->localPosition;
        return;
    }
    if (!inertia || velocity == glm::vec2{})
        return;
    // Raising the rate to the frame's time makes the slowdown independent of frame rate: two
    // frames of 0.5 s multiply to the same share as one of 1 s.
    velocity *= std::pow(decelerationRate, delta);
    // Decay alone only approaches zero, so a speed below one unit per second counts as rest.
    if (glm::length(velocity) < 1) {
        velocity = {};
        return;
    }
    // At an edge the glide stops on that axis.
    moveBy(velocity * delta);
}

} // namespace engine
