#pragma once

#include "engine/async/Coroutine.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Scheduler;

/// The parts of a frame, in the order the main loop runs them.
enum class Phase { Input, Update, LateUpdate, Draw, EndOfFrame };

constexpr int phaseCount = 5;

using Seconds = std::chrono::duration<double>;

namespace detail {

/// A wait that the main loop wakes in one phase of a frame once it is due.
class ScheduledWait : public Suspension {
public:
    ScheduledWait(Phase phase, CancellationToken token) : Suspension(std::move(token)), phase(phase) {}
    ScheduledWait(const ScheduledWait&) = default;

    bool await_ready() const noexcept { return false; }

    const Phase phase;

protected:
    friend class engine::Scheduler;
    /// Asked once a frame in `phase`; true wakes the wait.
    virtual bool IsDue() = 0;
    void Hook() override;
    void Unhook() override;
};

} // namespace detail

/// Removes a phase callback when it goes away.
class PhaseHook {
public:
    PhaseHook() = default;
    PhaseHook(PhaseHook&& other) noexcept : id(std::exchange(other.id, 0)) {}
    PhaseHook& operator=(PhaseHook&& other) noexcept;
    ~PhaseHook() { Reset(); }
    void Reset();

private:
    friend class Scheduler;
    explicit PhaseHook(std::uint64_t id) : id(id) {}
    std::uint64_t id = 0;
};

/// The frame loop of the main thread. Each frame reads the frame clock, then runs the input, update, late update,
/// draw and end-of-frame phases; in each, the phase callbacks run first, then the waits due in that phase wake.
class Scheduler {
public:
    static Scheduler& Instance();

    void RunFrame();
    /// `run` is called in `phase` of each frame, in the order the callbacks were added.
    [[nodiscard]] PhaseHook OnPhase(Phase phase, std::function<void()> run);

    /// The frame being run or last run; 0 before the first.
    std::uint64_t Frame() const { return frame; }
    /// The phase being run; absent between frames.
    std::optional<Phase> CurrentPhase() const { return current; }

    /// Game time: scaled, and at most `maxDelta` a frame so that a stall does not jump the game.
    Seconds Now() const { return now; }
    Seconds Delta() const { return delta; }
    /// Real time since the loop started.
    Seconds RealNow() const { return realNow; }
    Seconds RealDelta() const { return realDelta; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale);

    static constexpr Seconds maxDelta{1.0 / 3.0};

    /// Wakes every wait with `Cancelled` and sets the clocks to zero: a test's fresh start. Phase callbacks stay
    /// until their hooks go.
    void Reset();

private:
    friend class detail::ScheduledWait;
    friend class PhaseHook;

    struct Callback {
        std::uint64_t id;
        Phase phase;
        std::shared_ptr<std::function<void()>> run;
    };

    void RunPhase(Phase phase);
    void Add(detail::ScheduledWait& wait);
    void Remove(detail::ScheduledWait& wait);
    void RemoveCallback(std::uint64_t id);

    std::array<std::vector<detail::ScheduledWait*>, phaseCount> waits;
    std::vector<Callback> callbacks;
    std::uint64_t nextCallbackId = 1;
    std::uint64_t frame = 0;
    std::optional<Phase> current;
    std::optional<std::chrono::nanoseconds> lastClock;
    Seconds now{};
    Seconds delta{};
    Seconds realNow{};
    Seconds realDelta{};
    float timeScale = 1;
};

/// Shorthands for the clocks of the main loop.
struct Time {
    static Seconds Now() { return Scheduler::Instance().Now(); }
    static float Delta() { return static_cast<float>(Scheduler::Instance().Delta().count()); }
    static Seconds RealNow() { return Scheduler::Instance().RealNow(); }
    static float RealDelta() { return static_cast<float>(Scheduler::Instance().RealDelta().count()); }
    static std::uint64_t Frame() { return Scheduler::Instance().Frame(); }
    static float Scale() { return Scheduler::Instance().TimeScale(); }
    static void SetScale(float scale) { Scheduler::Instance().SetTimeScale(scale); }
};

} // namespace engine
