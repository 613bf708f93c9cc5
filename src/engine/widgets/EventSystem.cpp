/*
 * Turns a frame's input events into calls on the handler interfaces of widgets. Attach supplies
 * the ray test and the conversion to canvas points, and hooks Process onto the input phase. Mouse
 * and touch share one `pointer` record: press opens it, movePointer may turn it into a drag, and
 * release closes it with either a drop or a click. Hovering is tracked apart from the press, and
 * keys go to the selected object wherever the pointer is.
 */
#include "engine/widgets/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/widgets/Graphic.h"

#include <glm/geometric.hpp>

#include <type_traits>

namespace engine {
namespace {

// Joins several lambdas into one callable for std::visit. The lambda for an exact event type wins
// over the generic one, which swallows the events that have no case of their own.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

// An object counts as containing itself, and a null on either side gives false. The hover walks
// rely on this: when the pointer leaves for empty space, every ancestor of the old object gets its
// exit.
bool Contains(GameObject* ancestor, GameObject* object) {
    return ancestor && object && (object == ancestor || object->IsChildOf(*ancestor));
}

} // namespace

EventSystem& EventSystem::Instance() {
    static EventSystem system;
    return system;
}

void EventSystem::Attach(Raycaster raycaster, ToCanvas convert) {
    raycast = std::move(raycaster);
    toCanvas = std::move(convert);
    hook = Scheduler::Instance().OnPhase(Phase::Input, [this] { Process(); });
}

void EventSystem::Detach() {
    Reset();
    hook.Reset();
    raycast = {};
    toCanvas = {};
}

// Forgets the press, the hover and the selection silently: no exit, deselect or end of drag is
// sent.
void EventSystem::Reset() {
    pointer.reset();
    hovered = {};
    selected = {};
}

GameObject* EventSystem::ObjectUnder(glm::vec2 canvasPoint) const {
    if (!raycast)
        return nullptr;
    Graphic* graphic = raycast(canvasPoint);
    return graphic ? &graphic->GetGameObject() : nullptr;
}

void EventSystem::SetSelected(GameObject* object) {
    if (object == selected.Get())
        return;
    GameObject* old = selected.Get();
    // Changed before either handler is called, so a handler that asks for the selection sees the
    // new one.
    selected = object;
    if (auto* handler = FindHandler<IDeselectHandler>(old))
        handler->OnDeselect();
    if (auto* handler = FindHandler<ISelectHandler>(object))
        handler->OnSelect();
}

void EventSystem::Process() {
    if (!toCanvas)
        return;
    if (!Enabled()) {
        // Input blocked mid-press: the press is abandoned, never clicked.
        if (pointer && pointer->dragging)
            if (auto* handler = FindHandler<IEndDragHandler>(pointer->dragged.Get()))
                handler->OnEndDrag(*pointer);
        pointer.reset();
        return;
    }
    for (const InputEvent& event : Input::Instance().Events()) {
        std::visit(Overloaded{
                       [&](const MouseMoved& moved) { movePointer(toCanvas(moved.position), Device::Mouse); },
                       [&](const KeyChanged& changed) {
                           // The left button arrives as a key with no position, so it acts where
                           // the pointer last moved to.
                           if (changed.key == Key::MouseLeft) {
                               if (changed.down)
                                   press(lastPosition, Device::Mouse);
                               else
                                   release(lastPosition);
                           } else if (changed.down && !Input::Instance().typing) {
                               // While text is being typed, keys such as Enter and Space do not
                               // also submit the selected widget.
                               key(changed.key);
                           }
                       },
                       [&](const TouchChanged& touch) {
                           const glm::vec2 position = toCanvas(touch.position);
                           switch (touch.phase) {
                           case TouchPhase::Began:
                               // A finger can land far from the last known point, so hover and
                               // position are brought there before the press begins.
                               movePointer(position, Device::Touchscreen);
                               press(position, Device::Touchscreen);
                               break;
                           case TouchPhase::Moved: movePointer(position, Device::Touchscreen); break;
                           case TouchPhase::Ended:
                               // Moving first lets a drag receive its final position before the
                               // release ends it.
                               movePointer(position, Device::Touchscreen);
                               release(position);
                               break;
                           }
                       },
                       [&](const WheelTurned& wheel) { scroll(wheel.delta); },
                       [](const auto&) {},
                   },
                   event);
        // A handler may just have blocked input. The rest of this frame's events are dropped, and
        // if input is still blocked at the next Process, that call abandons any open press.
        if (!Enabled())
            break;
    }
}

void EventSystem::movePointer(glm::vec2 position, Device device) {
    const glm::vec2 delta = position - lastPosition;
    lastPosition = position;
    GameObject* under = ObjectUnder(position);

    PointerEventData hover;
    hover.position = position;
    hover.delta = delta;
    hover.device = device;
    // Enter and exit go to every object whose branch the pointer comes into or leaves.
    GameObject* old = hovered.Get();
    if (old != under) {
        // Climbs only until it meets an ancestor shared with the new object: going from A/B to A/C
        // sends an exit to B and an enter to C, and nothing to A.
        for (GameObject* leaving = old; leaving && !Contains(leaving, under); leaving = leaving->Parent())
            for (auto* handler : leaving->GetComponents<IPointerExitHandler>())
                handler->OnPointerExit(hover);
        hovered = under;
        for (GameObject* entering = under; entering && !Contains(entering, old); entering = entering->Parent())
            for (auto* handler : entering->GetComponents<IPointerEnterHandler>())
                handler->OnPointerEnter(hover);
    }

    if (!pointer)
        return;
    pointer->delta = delta;
    pointer->position = position;
    // Measured from where the press began, not from the last move, so slow movement still adds up:
    // with a threshold of 10, a press at (0, 0) becomes a drag at (6, 8).
    if (!pointer->dragging && glm::distance(position, pointer->pressPosition) >= dragThreshold) {
        auto [object, handler] = FindHandlerTarget<IDragHandler>(pointer->pressed.Get());
        // If nothing takes the drag, the press stays an ordinary one and may still end in a click
        // however far it moved.
        if (object) {
            pointer->dragging = true;
            pointer->dragged = object;
            if (auto* begin = FindHandler<IBeginDragHandler>(object))
                begin->OnBeginDrag(*pointer);
        }
    }
    // Checked again because OnBeginDrag may have called Reset. The move that starts a drag also
    // delivers its first OnDrag.
    if (pointer && pointer->dragging)
        if (auto* handler = FindHandler<IDragHandler>(pointer->dragged.Get()))
            handler->OnDrag(*pointer);
}

void EventSystem::press(glm::vec2 position, Device device) {
    lastPosition = position;
    PointerEventData data;
    data.position = data.pressPosition = position;
    data.device = device;
    GameObject* under = ObjectUnder(position);
    auto [object, handler] = FindHandlerTarget<IPointerDownHandler>(under);
    // The press belongs to whatever would take its click, even when nothing wants the down itself.
    GameObject* owner = object ? object : FindHandlerTarget<IPointerClickHandler>(under).first;
    if (!owner)
        owner = FindHandlerTarget<IDragHandler>(under).first;
    data.pressed = owner;
    pointer = data;
    // Pressing empty space or something that cannot be selected clears the selection. This comes
    // before OnPointerDown, so a handler that selects its own object there is not undone.
    if (under == nullptr || FindHandler<ISelectHandler>(under) == nullptr)
        SetSelected(nullptr);
    if (handler)
        handler->OnPointerDown(*pointer);
}

void EventSystem::release(glm::vec2 position) {
    if (!pointer)
        return;
    PointerEventData data = *pointer;
    // The press is closed before any handler runs; they work on the copy, so one that calls Reset
    // or starts over does not disturb this release.
    pointer.reset();
    data.position = position;
    GameObject* under = ObjectUnder(position);
    // Goes to the object that was pressed, even if the pointer has since moved off it.
    if (auto* handler = FindHandler<IPointerUpHandler>(data.pressed.Get()))
        handler->OnPointerUp(data);
    // A drag never ends in a click. The object under the pointer hears of the drop before the
    // dragged one hears that the drag is over.
    if (data.dragging) {
        if (auto* handler = FindHandler<IDropHandler>(under))
            handler->OnDrop(data);
        if (auto* handler = FindHandler<IEndDragHandler>(data.dragged.Get()))
            handler->OnEndDrag(data);
        return;
    }
    auto [clicked, handler] = FindHandlerTarget<IPointerClickHandler>(under);
    // Both ends of the press must lead to the same object, so sliding off a button before letting
    // go cancels the click.
    if (handler && clicked == data.pressed.Get())
        handler->OnPointerClick(data);
}

void EventSystem::scroll(glm::vec2 delta) {
    PointerEventData data;
    data.position = lastPosition;
    data.scrollDelta = delta;
    // Needs no press: the wheel goes to whatever lies under the last pointer position.
    if (auto* handler = FindHandler<IScrollHandler>(ObjectUnder(lastPosition)))
        handler->OnScroll(data);
}

// Keyboard and pad keys share the same cases, and without a selected object they do nothing.
void EventSystem::key(Key pressed) {
    GameObject* object = selected.Get();
    if (!object)
        return;
    switch (pressed) {
    case Key::Enter:
    case Key::Space:
    case Key::PadSouth:
        if (auto* handler = FindHandler<ISubmitHandler>(object))
            handler->OnSubmit();
        break;
    case Key::Left:
    case Key::PadLeft:
        if (auto* handler = FindHandler<IMoveHandler>(object))
            handler->OnMove(MoveDirection::Left);
        break;
    case Key::Right:
    case Key::PadRight:
        if (auto* handler = FindHandler<IMoveHandler>(object))
            handler->OnMove(MoveDirection::Right);
        break;
    case Key::Up:
    case Key::PadUp:
        if (auto* handler = FindHandler<IMoveHandler>(object))
            handler->OnMove(MoveDirection::Up);
        break;
    case Key::Down:
    case Key::PadDown:
        if (auto* handler = FindHandler<IMoveHandler>(object))
            handler->OnMove(MoveDirection::Down);
        break;
    default: break;
    }
}

} // namespace engine
