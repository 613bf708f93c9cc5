/*
 * Builds the waits that a flow awaits on the main loop. Each fixes its target frame or deadline
 * when it is made, not when it is awaited.
 */
#include "engine/async/Waits.h"

namespace engine {

namespace detail {

DelayWait::DelayWait(Seconds duration, bool realtime, CancellationToken token)
    : ScheduledWait(Phase::Update, std::move(token)),
      due((realtime ? Scheduler::Instance().RealNow() : Scheduler::Instance().Now()) + duration),
      startFrame(Scheduler::Instance().Frame()),
      realtime(realtime) {}

bool DelayWait::IsDue() {
    auto& scheduler = Scheduler::Instance();
    // The frame test keeps even a zero or negative delay from ending in the frame that made it.
    return scheduler.Frame() > startFrame && (realtime ? scheduler.RealNow() : scheduler.Now()) >= due;
}

bool ConditionWait::IsDue() {
    try {
        return condition();
    } catch (...) {
        // Reporting the wait as due lets await_resume rethrow this in the waiting flow.
        error = std::current_exception();
        return true;
    }
}

} // namespace detail

detail::PhaseWait NextFrame(CancellationToken token) {
    return detail::PhaseWait(Phase::Update, Scheduler::Instance().Frame() + 1, std::move(token));
}

detail::PhaseWait Yield(Phase phase, CancellationToken token) {
    auto& scheduler = Scheduler::Instance();
    auto current = scheduler.CurrentPhase();
    // In frame 10, a phase still ahead gives 10; the current one, an earlier one or no running
    // phase gives 11.
    auto frame = current && phase > *current ? scheduler.Frame() : scheduler.Frame() + 1;
    return detail::PhaseWait(phase, frame, std::move(token));
}

detail::ConditionWait WaitUntil(std::function<bool()> condition, CancellationToken token) {
    return detail::ConditionWait(std::move(condition), std::move(token));
}

Task<> DelayFrames(int frames, CancellationToken token) {
    for (int i = 0; i < frames; ++i)
        co_await NextFrame(token);
}

} // namespace engine
