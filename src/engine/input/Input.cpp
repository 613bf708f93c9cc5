/*
 * Turns a queue of device events into state that can be polled frame by frame. Push only queues;
 * BeginFrame has to run before polling, and it clears the per-frame values, then applies events in
 * order through the apply overloads until mustWait holds one back. Held keys, axes, positions and
 * the touch's hold carry over between frames, while changes, used devices and deltas last for one.
 */
#include "engine/input/Input.h"

#include <cmath>

namespace engine {

namespace {

constexpr float deadZone = 0.2f;

bool isModifier(Key key) {
    return key >= Key::LeftCtrl && key <= Key::RightAlt;
}

} // namespace

Input& Input::Instance() {
    static Input input;
    return input;
}

void Input::BeginFrame() {
    events.clear();
    used.reset();
    changed.reset();
    mouseDelta = wheel = {};
    touch.began = touch.ended = false;
    // Stopping at the first event that must wait keeps the order: down, up and down of one key,
    // pushed together, take three frames.
    while (!pending.empty() && !mustWait(pending.front())) {
        std::visit([this](const auto& event) { apply(event); }, pending.front());
        events.push_back(std::move(pending.front()));
        pending.pop_front();
    }
}

bool Input::mustWait(const InputEvent& event) const {
    // A modifier waits for any key change: if C goes down and Ctrl lifts in one batch, applying
    // both would make Ctrl+C look like a plain C.
    if (const auto* change = std::get_if<KeyChanged>(&event))
        return isModifier(change->key) ? changed.any() : changed[static_cast<std::size_t>(change->key)];
    if (std::holds_alternative<MouseMoved>(event))
        return WasPressed(Key::MouseLeft) || WasReleased(Key::MouseLeft);
    return std::holds_alternative<TouchChanged>(event) && (touch.began || touch.ended);
}

void Input::markUsed(Device device) {
    used.set(static_cast<std::size_t>(device));
    lastDevice = device;
}

void Input::apply(const KeyChanged& event) {
    markUsed(DeviceOf(event.key));
    if (IsHeld(event.key) == event.down)
        return;
    held[static_cast<std::size_t>(event.key)] = event.down;
    changed.set(static_cast<std::size_t>(event.key));
}

void Input::apply(const MouseMoved& event) {
    markUsed(Device::Mouse);
    // The first move has no earlier position, so it adds zero.
    mouseDelta += event.position - mousePosition.value_or(event.position);
    mousePosition = pointerPosition = event.position;
}

void Input::apply(const WheelTurned& event) {
    markUsed(Device::Mouse);
    wheel += event.delta;
}

void Input::apply(const TouchChanged& event) {
    hasTouchscreen = true;
    if (event.phase == TouchPhase::Began && !touch.held) {
        primaryFinger = event.finger;
        touch.held = touch.began = true;
    }
    if (!touch.held || event.finger != primaryFinger)
        return;
    markUsed(Device::Touchscreen);
    touch.position = pointerPosition = event.position;
    touch.ended = event.phase == TouchPhase::Ended;
    touch.held = !touch.ended;
}

void Input::apply(const TextTyped&) {
    markUsed(Device::Keyboard);
}

void Input::apply(const TextComposed&) {
    markUsed(Device::Keyboard);
}

void Input::apply(const PadAxisMoved& event) {
    // A stick drifting below the dead zone reads as zero and does not become the last device; 0.25
    // passes unscaled.
    const bool tilted = std::abs(event.value) >= deadZone;
    axes[static_cast<std::size_t>(event.axis)] = tilted ? event.value : 0;
    if (tilted)
        markUsed(Device::Gamepad);
}

void Input::apply(const PadConnected& event) {
    gamepadName = event.name;
}

void Input::apply(const PadDisconnected&) {
    gamepadName.reset();
    axes = {};
    // Gamepad buttons come last in Key, so this releases every held one and marks it changed, and
    // WasReleased reports it.
    for (auto key = static_cast<std::size_t>(Key::PadSouth); key < held.size(); ++key) {
        changed[key] = changed[key] || held[key];
        held.reset(key);
    }
}

} // namespace engine
