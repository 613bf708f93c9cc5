/*
 * Runs callbacks after a span of game time, on the engine's loop or on a clock moved by hand. The
 * engine timer starts a detached coroutine per wait and keeps its cancellation source by id; the
 * manual one stores end times and fires them from Advance. Both drop a wait before calling its
 * callback, so the callback may schedule again, and cancelling its own id does nothing.
 */
#include "state/GameTimer.h"

#include "engine/async/Task.h"

#include <algorithm>
#include <optional>

namespace {

/// Waits on the engine's main loop.
class EngineGameTimer : public IGameTimer {
public:
    std::uint64_t Schedule(engine::Ticks delay, std::function<void()> callback) override {
        const std::uint64_t id = nextId++;
        engine::CancellationTokenSource source;
        const engine::CancellationToken token = source.Token();
        sources.emplace(id, std::move(source));
        wait(id, delay, token, std::move(callback)).Forget();
        return id;
    }
    void Cancel(std::uint64_t id) override {
        const auto found = sources.find(id);
        if (found == sources.end())
            return;
        found->second.Cancel();
        sources.erase(found);
    }

private:
    engine::Task<> wait(std::uint64_t id, engine::Ticks delay, engine::CancellationToken token,
                        std::function<void()> callback) {
        co_await engine::Delay(delay, token);
        sources.erase(id);
        callback();
    }

    std::uint64_t nextId = 1;
    std::map<std::uint64_t, engine::CancellationTokenSource> sources;
};

EngineGameTimer engineTimer;
IGameTimer* current = &engineTimer;

} // namespace

IGameTimer& IGameTimer::Current() {
    return *current;
}

void IGameTimer::Use(IGameTimer* timer) {
    // Ownership stays with the caller, so a timer handed in must outlive its use. Waits already
    // made stay on the timer that took them.
    current = timer ? timer : &engineTimer;
}

std::uint64_t ManualGameTimer::Schedule(engine::Ticks delay, std::function<void()> callback) {
    // A wait of nothing still lasts one frame, so a wait that schedules itself again cannot spin.
    const engine::Ticks least = std::chrono::milliseconds(1);
    waits.emplace(nextId, Wait{now + std::max(delay, least), std::move(callback)});
    return nextId++;
}

std::optional<engine::Ticks> ManualGameTimer::NextDelay() const {
    std::optional<engine::Ticks> next;
    for (const auto& [id, wait] : waits)
        if (!next || wait.end - now < *next)
            next = wait.end - now;
    return next;
}

void ManualGameTimer::Advance(engine::Ticks span) {
    const engine::Ticks target = now + span;
    for (;;) {
        auto due = waits.end();
        // Searched afresh each round because callbacks may add or cancel waits. Ids ascend, and
        // the strict comparison keeps the lowest id among equal ends.
        for (auto it = waits.begin(); it != waits.end(); ++it)
            if (it->second.end <= target && (due == waits.end() || it->second.end < due->second.end))
                due = it;
        if (due == waits.end())
            break;
        // The clock stands at the wait's own end during its callback: in an advance of 40 ms, a
        // wait ending at 10 that schedules another 10 ms sees that one run at 20.
        now = std::max(now, due->second.end);
        auto callback = std::move(due->second.callback);
        waits.erase(due);
        callback();
    }
    now = target;
}
