#pragma once

#include "engine/input/InputEvent.h"

#include <array>
#include <bitset>
#include <deque>
#include <vector>

namespace engine {

/// The first finger on the screen. Others are ignored until it lifts.
struct Touch {
    glm::vec2 position{};
    bool held = false;
    bool began = false;
    bool ended = false;
};

/// The state of the player's devices in the current frame. The window and the driver push events into it.
class Input {
public:
    static Input& Instance();

    void Push(InputEvent event) { pending.push_back(std::move(event)); }
    /// Applies the pushed events. Those that would hide an earlier one (the release of a very short press, a move
    /// away from where a button went down) wait for the next frame, so that polling misses nothing.
    void BeginFrame();

    /// This frame's events in order, key repeats and text included.
    const std::vector<InputEvent>& Events() const { return events; }
    bool WasUsed(Device device) const { return used[static_cast<std::size_t>(device)]; }
    /// The device used most recently.
    Device LastDevice() const { return lastDevice; }

    bool IsHeld(Key key) const { return held[static_cast<std::size_t>(key)]; }
    bool WasPressed(Key key) const { return changed[static_cast<std::size_t>(key)] && IsHeld(key); }
    bool WasReleased(Key key) const { return changed[static_cast<std::size_t>(key)] && !IsHeld(key); }
    bool IsCtrlHeld() const { return IsHeld(Key::LeftCtrl) || IsHeld(Key::RightCtrl); }
    bool IsShiftHeld() const { return IsHeld(Key::LeftShift) || IsHeld(Key::RightShift); }
    bool IsAltHeld() const { return IsHeld(Key::LeftAlt) || IsHeld(Key::RightAlt); }

    /// Screen pixels from the lower left corner; absent until the mouse has been in the window.
    std::optional<glm::vec2> MousePosition() const { return mousePosition; }
    glm::vec2 MouseDelta() const { return mouseDelta; }
    glm::vec2 Wheel() const { return wheel; }
    const Touch& PrimaryTouch() const { return touch; }
    /// Where the mouse or the finger is, whichever was used last.
    glm::vec2 PointerPosition() const { return pointerPosition; }

    /// Zero inside the dead zone.
    float Axis(PadAxis axis) const { return axes[static_cast<std::size_t>(axis)]; }
    /// Absent when no gamepad is connected.
    const std::optional<std::string>& GamepadName() const { return gamepadName; }

    bool hasMouse = true;
    bool hasTouchscreen = false;
    /// Set by a text field while it has the caret: keys then type, and neither navigate nor trigger plain actions.
    bool typing = false;

private:
    bool mustWait(const InputEvent& event) const;
    void markUsed(Device device);
    void apply(const KeyChanged& event);
    void apply(const MouseMoved& event);
    void apply(const WheelTurned& event);
    void apply(const TouchChanged& event);
    void apply(const TextTyped& event);
    void apply(const TextComposed& event);
    void apply(const PadAxisMoved& event);
    void apply(const PadConnected& event);
    void apply(const PadDisconnected& event);

    using KeySet = std::bitset<static_cast<std::size_t>(Key::Count)>;

    std::deque<InputEvent> pending;
    std::vector<InputEvent> events;
    std::bitset<4> used;
    Device lastDevice = Device::Mouse;
    KeySet held;
    KeySet changed;
    std::optional<glm::vec2> mousePosition;
    glm::vec2 mouseDelta{};
    glm::vec2 wheel{};
    glm::vec2 pointerPosition{};
    Touch touch;
    std::int64_t primaryFinger = 0;
    std::array<float, static_cast<std::size_t>(PadAxis::Count)> axes{};
    std::optional<std::string> gamepadName;
};

} // namespace engine
