#pragma once

#include "state/Dates.h"

#include <cstdint>
#include <functional>
#include <map>

/// Waits on the game clock, which follows the time scale, for rules that must act later without polling.
/// Tests advance a `ManualGameTimer` instead of running frames.
class IGameTimer {
public:
    virtual ~IGameTimer() = default;
    /// Calls `callback` once `delay` of game time has passed, at the earliest on the next frame.
    virtual std::uint64_t Schedule(engine::Ticks delay, std::function<void()> callback) = 0;
    /// Nothing when the wait has ended already.
    virtual void Cancel(std::uint64_t id) = 0;

    /// The engine's main loop unless another was handed in.
    static IGameTimer& Current();
    /// Null puts the main loop back.
    static void Use(IGameTimer* timer);
};

/// A game clock that moves only when told to. Waits that end together run in the order they were made.
class ManualGameTimer : public IGameTimer {
public:
    std::uint64_t Schedule(engine::Ticks delay, std::function<void()> callback) override;
    void Cancel(std::uint64_t id) override { waits.erase(id); }

    /// Moves game time on and runs every wait that ends by then, in the order of their ends.
    void Advance(engine::Ticks span);
    std::size_t Pending() const { return waits.size(); }
    /// Game time left of the wait that ends first.
    std::optional<engine::Ticks> NextDelay() const;

private:
    struct Wait {
        engine::Ticks end;
        std::function<void()> callback;
    };
    engine::Ticks now{};
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, Wait> waits;
};
