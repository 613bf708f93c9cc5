#pragma once

#include "engine/async/Scheduler.h"

#include <functional>

namespace engine {

namespace detail {

class PhaseWait : public ScheduledWait {
public:
    PhaseWait(Phase phase, std::uint64_t frame, CancellationToken token)
        : ScheduledWait(phase, std::move(token)), frame(frame) {}
    void await_resume() const { ThrowIfCancelled(); }

protected:
    bool IsDue() override { return Scheduler::Instance().Frame() >= frame; }

private:
    std::uint64_t frame;
};

class DelayWait : public ScheduledWait {
public:
    DelayWait(Seconds duration, bool realtime, CancellationToken token);
    void await_resume() const { ThrowIfCancelled(); }

protected:
    bool IsDue() override;

private:
    Seconds due;
    std::uint64_t startFrame;
    bool realtime;
};

class ConditionWait : public ScheduledWait {
public:
    ConditionWait(std::function<bool()> condition, CancellationToken token)
        : ScheduledWait(Phase::Update, std::move(token)), condition(std::move(condition)) {}
    bool await_ready() { return condition(); }
    void await_resume() const {
        ThrowIfCancelled();
        if (error)
            std::rethrow_exception(error);
    }

protected:
    bool IsDue() override;

private:
    std::function<bool()> condition;
    std::exception_ptr error;
};

} // namespace detail

/// Waits for `duration` of game time, which follows the time scale. Always yields at least one frame.
template <class Rep, class Period>
detail::DelayWait Delay(std::chrono::duration<Rep, Period> duration, CancellationToken token = {}) {
    return detail::DelayWait(std::chrono::duration_cast<Seconds>(duration), false, std::move(token));
}

/// Waits for `duration` of real time, whatever the time scale. Always yields at least one frame.
template <class Rep, class Period>
detail::DelayWait DelayRealtime(std::chrono::duration<Rep, Period> duration, CancellationToken token = {}) {
    return detail::DelayWait(std::chrono::duration_cast<Seconds>(duration), true, std::move(token));
}

/// Wakes in the update phase of the next frame.
detail::PhaseWait NextFrame(CancellationToken token = {});

/// Wakes the next time the loop reaches `phase`: later in this frame if it is still ahead, else in the next.
detail::PhaseWait Yield(Phase phase, CancellationToken token = {});

/// Wakes in the update phase of the first frame in which `condition` holds; does not yield if it holds already.
/// An exception from `condition` ends the wait with it.
detail::ConditionWait WaitUntil(std::function<bool()> condition, CancellationToken token = {});

/// Waits for `frames` frames; 0 does not yield.
Task<> DelayFrames(int frames, CancellationToken token = {});

} // namespace engine
