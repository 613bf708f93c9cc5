/*
 * Passes the UI events that reach this object on to a list of target objects. Each callback names
 * the handler interface that belongs to it and hands Forward a small lambda that repeats the same
 * call on a handler. The target list is the only state used here, so the callbacks depend on no
 * order among themselves.
 */
#include "ui/EventTriggerDistributor.h"

#include "engine/assets/Reflection.h"

#include <algorithm>

using namespace engine;

VRELLIN_COMPONENT(EventTriggerDistributor) {
    VRELLIN_FIELD(targets);
}

EventTriggerDistributor& EventTriggerDistributor::Add(GameObject& target) {
    // Nothing checks for duplicates, so an object added twice is listed twice. Returning the
    // component lets calls be chained.
    targets.emplace_back(&target);
    return *this;
}

EventTriggerDistributor& EventTriggerDistributor::Remove(GameObject& target) {
    // The search compares handles, so the target is wrapped in one first. Only the first match is
    // erased: an object listed twice stays once, and one that is not listed changes nothing.
    if (auto found = std::ranges::find(targets, Handle<GameObject>(&target)); found != targets.end())
        targets.erase(found);
    return *this;
}

void EventTriggerDistributor::OnPointerEnter(PointerEventData& event) {
    // The lambda takes its handler as auto, so its type follows from the interface named in the
    // call. The event is captured by reference, so handlers receive the very object that arrived
    // here, not a copy.
    Forward<IPointerEnterHandler>([&](auto& handler) { handler.OnPointerEnter(event); });
}

void EventTriggerDistributor::OnPointerExit(PointerEventData& event) {
    Forward<IPointerExitHandler>([&](auto& handler) { handler.OnPointerExit(event); });
}

void EventTriggerDistributor::OnPointerDown(PointerEventData& event) {
    Forward<IPointerDownHandler>([&](auto& handler) { handler.OnPointerDown(event); });
}

void EventTriggerDistributor::OnPointerUp(PointerEventData& event) {
    Forward<IPointerUpHandler>([&](auto& handler) { handler.OnPointerUp(event); });
}

void EventTriggerDistributor::OnPointerClick(PointerEventData& event) {
    Forward<IPointerClickHandler>([&](auto& handler) { handler.OnPointerClick(event); });
}

// No drag state is kept between beginning, moving and ending; each call is passed on by itself.
void EventTriggerDistributor::OnBeginDrag(PointerEventData& event) {
    Forward<IBeginDragHandler>([&](auto& handler) { handler.OnBeginDrag(event); });
}

void EventTriggerDistributor::OnDrag(PointerEventData& event) {
    Forward<IDragHandler>([&](auto& handler) { handler.OnDrag(event); });
}

void EventTriggerDistributor::OnEndDrag(PointerEventData& event) {
    Forward<IEndDragHandler>([&](auto& handler) { handler.OnEndDrag(event); });
}

void EventTriggerDistributor::OnDrop(PointerEventData& event) {
    Forward<IDropHandler>([&](auto& handler) { handler.OnDrop(event); });
}

void EventTriggerDistributor::OnScroll(PointerEventData& event) {
    Forward<IScrollHandler>([&](auto& handler) { handler.OnScroll(event); });
}

void EventTriggerDistributor::OnSelect() {
    // Selection, deselection and submission carry no event data, so these lambdas capture nothing.
    Forward<ISelectHandler>([](auto& handler) { handler.OnSelect(); });
}

void EventTriggerDistributor::OnDeselect() {
    Forward<IDeselectHandler>([](auto& handler) { handler.OnDeselect(); });
}

void EventTriggerDistributor::OnSubmit() {
    Forward<ISubmitHandler>([](auto& handler) { handler.OnSubmit(); });
}
