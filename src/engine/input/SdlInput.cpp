/*
 * Translates SDL events into the engine's own, one at a time, and answers nothing for those the
 * engine has no use for. TranslateSdlEvent first drops the mouse events that SDL makes from
 * touches, then picks a helper by event type. The helpers map SDL's keys and buttons to Key and
 * bring positions to screen pixels with y up. No state is kept here, but translating has side
 * effects: it opens and closes gamepads and frees long composition texts, so each event should
 * pass through once.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

// Needs both runs to be consecutive and in the same order: SDLK_c is 2 after SDLK_a, and Key::C is
// 2 after Key::A.
Key offset(Key first, int steps) {
    return static_cast<Key>(static_cast<int>(first) + steps);
}

// Goes by the key's symbol, not its place on the keyboard, so letters follow the player's layout.
// Digits on the keypad have symbols of their own and give nothing.
std::optional<Key> keyboardKey(const SDL_Keysym& key) {
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return offset(Key::A, key.sym - SDLK_a);
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9)
        return offset(Key::Digit0, key.sym - SDLK_0);
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12)
        return offset(Key::F1, key.sym - SDLK_F1);
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE:
    // Android's back button acts as Escape.
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_BACKQUOTE: return Key::Backquote;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    default: return std::nullopt;
    }
}

// Extra buttons, such as those on the side of a mouse, give nothing.
std::optional<Key> mouseKey(int button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return Key::MouseLeft;
    case SDL_BUTTON_RIGHT: return Key::MouseRight;
    case SDL_BUTTON_MIDDLE: return Key::MouseMiddle;
    default: return std::nullopt;
    }
}

// SDL names the face buttons by letter, the engine by place: A is the lower one, hence PadSouth.
// Stick presses and the guide button give nothing.
std::optional<Key> padKey(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::PadSouth;
    case SDL_CONTROLLER_BUTTON_B: return Key::PadEast;
    case SDL_CONTROLLER_BUTTON_X: return Key::PadWest;
    case SDL_CONTROLLER_BUTTON_Y: return Key::PadNorth;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::PadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::PadRightShoulder;
    case SDL_CONTROLLER_BUTTON_BACK: return Key::PadSelect;
    case SDL_CONTROLLER_BUTTON_START: return Key::PadStart;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::PadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::PadDown;
    default: return std::nullopt;
    }
}

// Passes an unmapped key on as no event, so callers need not check. Mouse and gamepad buttons
// leave repeat at false.
std::optional<InputEvent> keyChange(std::optional<Key> key, Uint8 state, bool repeat = false) {
    if (!key)
        return std::nullopt;
    return KeyChanged{*key, state == SDL_PRESSED, repeat};
}

std::optional<InputEvent> padAxisMove(const SDL_ControllerAxisEvent& event) {
    // SDL's range is lopsided, -32768 to 32767: dividing by 32767 takes the lowest value just past
    // -1, so it is clamped.
    const float value = std::max(static_cast<float>(event.value) / SDL_JOYSTICK_AXIS_MAX, -1.0f);
    switch (event.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxisMoved{PadAxis::LeftStickX, value};
    // SDL's stick y grows downwards, so it is negated to point up.
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxisMoved{PadAxis::LeftStickY, -value};
    case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxisMoved{PadAxis::RightStickX, value};
    case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxisMoved{PadAxis::RightStickY, -value};
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxisMoved{PadAxis::LeftTrigger, value};
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxisMoved{PadAxis::RightTrigger, value};
    default: return std::nullopt;
    }
}

std::optional<InputEvent> openGamepad(int deviceIndex) {
    // SDL sends a controller's button and axis events only while it is open. The pointer is not
    // kept, as removal finds the controller again by its instance id.
    SDL_GameController* gamepad = SDL_GameControllerOpen(deviceIndex);
    if (!gamepad)
        return std::nullopt;
    const char* name = SDL_GameControllerName(gamepad);
    // A controller without a name still counts as connected, under an empty one.
    return PadConnected{name ? name : ""};
}

TouchChanged touchChange(const SDL_TouchFingerEvent& event, TouchPhase phase, glm::vec2 screenSize) {
    // SDL gives fingers as fractions of the window from the upper left corner: (0.25, 0.25) on a
    // screen of 1000 by 800 becomes (250, 600).
    return {event.fingerId, phase, glm::vec2(event.x, 1 - event.y) * screenSize};
}

// SDL repeats every touch as a mouse event; we take the touch itself.
bool echoesTouch(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION: return event.motion.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.which == SDL_TOUCH_MOUSEID;
    default: return false;
    }
}

} // namespace

std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, glm::vec2 windowSize, glm::vec2 screenSize) {
    // Has to come before the switch, or a tap would press MouseLeft as well as begin a touch.
    if (echoesTouch(event))
        return std::nullopt;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return keyChange(keyboardKey(event.key.keysym), event.key.state, event.key.repeat != 0);
    case SDL_TEXTINPUT: return TextTyped{event.text.text};
    case SDL_TEXTEDITING: return TextComposed{event.edit.text, event.edit.start};
    case SDL_TEXTEDITING_EXT: {
        TextComposed composed{event.editExt.text, event.editExt.start};
        // SDL allocates this text and leaves freeing it to the receiver, unlike the fixed buffer
        // of SDL_TEXTEDITING. The copy above has to be made first.
        SDL_free(event.editExt.text);
        return composed;
    }
    case SDL_MOUSEMOTION: {
        // Scaled to pixels before y is flipped: with a window of 800 by 600 and a screen of 1600
        // by 1200, (100, 100) becomes (200, 200) and then (200, 1000). Neither side of the window
        // may be zero.
        const glm::vec2 position = glm::vec2(event.motion.x, event.motion.y) * screenSize / windowSize;
        return MouseMoved{{position.x, screenSize.y - position.y}};
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return keyChange(mouseKey(event.button.button), event.button.state);
    // The precise values keep the fractions of a notch that smooth wheels and trackpads send.
    case SDL_MOUSEWHEEL: return WheelTurned{{event.wheel.preciseX, event.wheel.preciseY}};
    case SDL_FINGERDOWN: return touchChange(event.tfinger, TouchPhase::Began, screenSize);
    case SDL_FINGERMOTION: return touchChange(event.tfinger, TouchPhase::Moved, screenSize);
    case SDL_FINGERUP: return touchChange(event.tfinger, TouchPhase::Ended, screenSize);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: return keyChange(padKey(event.cbutton.button), event.cbutton.state);
    case SDL_CONTROLLERAXISMOTION: return padAxisMove(event.caxis);
    case SDL_CONTROLLERDEVICEADDED: return openGamepad(event.cdevice.which);
    case SDL_CONTROLLERDEVICEREMOVED:
        // For a removal `which` is an instance id, while for an addition it is a device index.
        SDL_GameControllerClose(SDL_GameControllerFromInstanceID(event.cdevice.which));
        return PadDisconnected{};
    default: return std::nullopt;
    }
}

} // namespace engine
