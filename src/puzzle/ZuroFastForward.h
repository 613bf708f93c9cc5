#pragma once

/// The puzzle plays twice as fast while Ctrl or the fast-forward action (a pad's shoulder) is held, or a touch has
/// been held for 0.8 s; it plays at normal speed again once every holder has let go.
class ZuroFastForward {
public:
    static constexpr float FastScale = 2;
    static constexpr float TouchHoldSeconds = 0.8f;

    /// The keyboard's hold, polled every frame.
    void SetKeyboard(bool held);
    /// The input service's fast-forward action. A touch also starts it, but counts only as the touch hold does.
    void SetAction(bool held) { action = held; }
    /// The touch hold, after the keyboard poll; `armed` between the start of the story and leaving.
    void PollTouch(bool armed, bool pressed, float unscaledDelta);
    /// Lets go of every hold at once: focus lost, pause, leaving.
    void Reset();

    float TimeScale() const { return keyboard || action || touch ? FastScale : 1.0f; }
    bool Holding() const { return keyboard || action || touch || touchHeldFor > 0; }

private:
    bool keyboard = false;
    bool action = false;
    bool touch = false;
    float touchHeldFor = 0;
};
