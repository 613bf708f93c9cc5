#include "state/GameTimer.h"

#include <algorithm>
#include <optional>

namespace {
IGameTimer* current = nullptr;
}

IGameTimer* IGameTimer::Current() {
    return current;
}

void IGameTimer::Use(IGameTimer* timer) {
    current = timer;
}

std::uint64_t ManualGameTimer::Schedule(TimeSpan delay, std::function<void()> callback) {
    // A wait of nothing still lasts one frame, so a wait that schedules itself again cannot spin.
    const TimeSpan least = std::chrono::milliseconds(1);
    waits.emplace(nextId, Wait{now + std::max(delay, least), std::move(callback)});
    return nextId++;
}

std::optional<TimeSpan> ManualGameTimer::NextDelay() const {
    std::optional<TimeSpan> next;
    for (const auto& [id, wait] : waits)
        if (!next || wait.end - now < *next)
            next = wait.end - now;
    return next;
}

void ManualGameTimer::Advance(TimeSpan span) {
    const TimeSpan target = now + span;
    for (;;) {
        auto due = waits.end();
        for (auto it = waits.begin(); it != waits.end(); ++it)
            if (it->second.end <= target && (due == waits.end() || it->second.end < due->second.end))
                due = it;
        if (due == waits.end())
            break;
        now = std::max(now, due->second.end);
        auto callback = std::move(due->second.callback);
        waits.erase(due);
        callback();
    }
    now = target;
}
