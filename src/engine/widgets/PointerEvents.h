#pragma once

#include "engine/input/InputEvent.h"
#include "engine/scene/Handle.h"

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

/// One press of the mouse or the first finger, from down to up. Positions are in canvas units.
struct PointerEventData {
    glm::vec2 position{};
    glm::vec2 pressPosition{};
    /// Movement since the last event of this pointer.
    glm::vec2 delta{};
    /// Wheel notches, up and right positive.
    glm::vec2 scrollDelta{};
    Device device = Device::Mouse;
    /// The object that took the press, and the one being dragged; either may be gone by the time it is read.
    Handle<GameObject> pressed;
    Handle<GameObject> dragged;
    bool dragging = false;
    /// Set by a handler so that no ancestor is offered the event.
    bool used = false;
};

// Components that react to the pointer implement these. An event goes to the nearest object, from the one under the
// pointer up through its ancestors, that has a component implementing its interface.

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

/// A press and a release on the same object, without a drag between them.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

/// Something dragged was let go over this object.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& event) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& event) = 0;
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

/// Enter, space or the gamepad's south button on the selected object.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

/// The arrow keys or the gamepad's pad while an object is selected.
enum class MoveDirection { Left, Right, Up, Down };

class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(MoveDirection direction) = 0;
};

} // namespace engine
