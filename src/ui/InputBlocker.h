#pragma once

/// While one lives, taps and keys reach no widget. Blockers nest: input returns when the last one goes. A blocker
/// made while input was already shut by someone else takes no part, and leaves input as it finds it.
class InputBlocker {
public:
    InputBlocker();
    ~InputBlocker();
    InputBlocker(const InputBlocker&) = delete;
    InputBlocker& operator=(const InputBlocker&) = delete;

    /// How many blockers hold input shut now.
    static int Holding();

private:
    bool holds = false;
};
