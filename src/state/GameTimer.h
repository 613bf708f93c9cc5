#pragma once

#include "state/DateTime.h"

#include <cstdint>
#include <functional>
#include <map>

/// Waits on the game clock, which follows the time scale, for rules that must act later without polling.
/// The engine hands in its own at start-up; tests and the driver advance a `ManualGameTimer`.
class IGameTimer {
public:
    virtual ~IGameTimer() = default;
    /// Calls `callback` once `delay` of game time has passed, at the earliest on the next frame.
    virtual std::uint64_t Schedule(TimeSpan delay, std::function<void()> callback) = 0;
    /// Nothing when the wait has ended already.
    virtual void Cancel(std::uint64_t id) = 0;

    /// Null when no engine runs: nothing then waits.
    static IGameTimer* Current();
    static void Use(IGameTimer* timer);
};

/// A game clock that moves only when told to. Waits that end together run in the order they were made.
class ManualGameTimer : public IGameTimer {
public:
    std::uint64_t Schedule(TimeSpan delay, std::function<void()> callback) override;
    void Cancel(std::uint64_t id) override { waits.erase(id); }

    /// Moves game time on and runs every wait that ends by then, in the order of their ends.
    void Advance(TimeSpan span);
    std::size_t Pending() const { return waits.size(); }
    /// Game time left of the wait that ends first.
    std::optional<TimeSpan> NextDelay() const;

private:
    struct Wait {
        TimeSpan end;
        std::function<void()> callback;
    };
    TimeSpan now{};
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, Wait> waits;
};
