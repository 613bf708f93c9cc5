/*
 * Advances the clocks once a frame and runs the phases, waking the coroutines that wait for them.
 * A wait puts its address on the list of its phase through `Hook`; `RunPhase` asks it whether it
 * is due and resumes it. Woken flows and callbacks can change these lists during the walk, so
 * removed waits become null slots and callbacks are run from a copied list.
 */
#include "engine/async/Scheduler.h"

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

namespace detail {

void ScheduledWait::Hook() {
    Scheduler::Instance().Add(*this);
}

void ScheduledWait::Unhook() {
    Scheduler::Instance().Remove(*this);
}

} // namespace detail

PhaseHook& PhaseHook::operator=(PhaseHook&& other) noexcept {
    if (this != &other) {
        Reset();
        id = std::exchange(other.id, 0);
    }
    return *this;
}

void PhaseHook::Reset() {
    if (id != 0)
        Scheduler::Instance().RemoveCallback(std::exchange(id, 0));
}

Scheduler& Scheduler::Instance() {
    static Scheduler scheduler;
    return scheduler;
}

void Scheduler::RunFrame() {
    auto clock = Clocks::Frame().Elapsed();
    realDelta = lastClock ? std::chrono::duration_cast<Seconds>(clock - *lastClock) : Seconds{};
    lastClock = clock;
    realNow += realDelta;
    // The cap comes before the scale: a stall of 2 seconds at scale 0.5 adds 1/6 second to `now`
    // but 2 seconds to `realNow`.
    delta = std::min(realDelta, maxDelta) * static_cast<double>(timeScale);
    now += delta;
    ++frame;

    Input::Instance().BeginFrame();
    for (int phase = 0; phase < phaseCount; ++phase)
        RunPhase(static_cast<Phase>(phase));
    current.reset();
}

void Scheduler::RunPhase(Phase phase) {
    current = phase;

    // A callback may add or remove others; those added now wait for the next frame.
    std::vector<std::shared_ptr<std::function<void()>>> due;
    for (const auto& callback : callbacks)
        if (callback.phase == phase)
            due.push_back(callback.run);
    for (const auto& run : due) {
        // `due` holds one reference and `callbacks` the other, so a count of 1 means the entry is
        // gone. The extra reference also keeps a callback alive when it removes itself while
        // running.
        if (run.use_count() == 1)
            continue; // removed meanwhile
        try {
            (*run)();
        } catch (const Cancelled&) {
        } catch (const std::exception& error) {
            Log::Error("A frame callback failed: {}", error.what());
        }
    }

    auto& list = waits[static_cast<std::size_t>(phase)];
    // A wait woken here may add waits, which stay for a later pass, or cancel others, which are left null.
    for (std::size_t i = 0, count = list.size(); i < count; ++i) {
        auto* wait = list[i];
        if (wait && wait->IsDue()) {
            // Cleared before the wake, as the wait may be freed together with its coroutine's
            // frame.
            list[i] = nullptr;
            wait->Resume();
        }
    }
    std::erase(list, nullptr);
}

PhaseHook Scheduler::OnPhase(Phase phase, std::function<void()> run) {
    auto id = nextCallbackId++;
    callbacks.push_back({id, phase, std::make_shared<std::function<void()>>(std::move(run))});
    return PhaseHook(id);
}

void Scheduler::SetTimeScale(float scale) {
    // A negative scale becomes 0, at which game time stands still while real time goes on.
    timeScale = std::max(scale, 0.0f);
}

void Scheduler::Reset() {
    for (auto& list : waits)
        while (!list.empty()) {
            auto* wait = list.back();
            // Taken off before `Cancel`, whose `Unhook` then finds nothing to clear in this list.
            list.pop_back();
            if (wait)
                wait->Cancel();
        }
    frame = 0;
    current.reset();
    lastClock.reset();
    now = delta = realNow = realDelta = Seconds{};
    timeScale = 1;
}

void Scheduler::Add(detail::ScheduledWait& wait) {
    waits[static_cast<std::size_t>(wait.phase)].push_back(&wait);
}

void Scheduler::Remove(detail::ScheduledWait& wait) {
    auto& list = waits[static_cast<std::size_t>(wait.phase)];
    // Erasing would shift the slots that `RunPhase` walks by index, so a null is left for that
    // pass to drop.
    if (auto found = std::ranges::find(list, &wait); found != list.end())
        *found = nullptr;
}

void Scheduler::RemoveCallback(std::uint64_t id) {
    std::erase_if(callbacks, [id](const Callback& callback) { return callback.id == id; });
}

} // namespace engine
