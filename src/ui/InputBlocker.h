#pragma once

/// While one lives, taps and keys reach no widget. Blockers nest: input returns when the last one goes, unless
/// something else (`GlobalBehavior.IgnoreInput`) holds it shut for a reason of its own.
class InputBlocker {
public:
    InputBlocker();
    ~InputBlocker();
    InputBlocker(const InputBlocker&) = delete;
    InputBlocker& operator=(const InputBlocker&) = delete;

    /// How many blockers hold input shut now.
    static int Holding();

    /// The event system's block that blockers hold.
    static constexpr const char* Reason = "InputBlocker";
};
