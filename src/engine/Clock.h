#pragma once

#include "engine/DateTime.h"

#include <chrono>
#include <cstdint>
#include <random>

namespace engine {

/// The monotonic clock the main loop takes each frame's length from.
class IFrameClock {
public:
    virtual ~IFrameClock() = default;
    /// Time since some fixed start; never goes back.
    virtual std::chrono::nanoseconds Elapsed() const = 0;
};

/// The device's calendar clock, which the player can set.
class IDeviceClock {
public:
    virtual ~IDeviceClock() = default;
    /// Universal time.
    virtual DateTime UtcNow() const = 0;
};

class IRandom {
public:
    virtual ~IRandom() = default;
    /// Uniform in [min, max); `min` when the range is empty.
    virtual int Range(int min, int max) = 0;
    /// Uniform in [0, 1).
    virtual float Value() = 0;
};

class SteadyFrameClock : public IFrameClock {
public:
    std::chrono::nanoseconds Elapsed() const override { return std::chrono::steady_clock::now() - start; }

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

/// Moves only when told: tests and the driver run frames on it.
class VirtualFrameClock : public IFrameClock {
public:
    std::chrono::nanoseconds Elapsed() const override { return elapsed; }
    void Advance(std::chrono::nanoseconds by) { elapsed += by; }

private:
    std::chrono::nanoseconds elapsed{};
};

class SystemDeviceClock : public IDeviceClock {
public:
    DateTime UtcNow() const override;
};

class VirtualDeviceClock : public IDeviceClock {
public:
    explicit VirtualDeviceClock(DateTime now = DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)) : now(now) {}
    DateTime UtcNow() const override { return now; }
    void Set(DateTime to) { now = to; }
    void Advance(Ticks by) { now += by; }

private:
    DateTime now;
};

class DefaultRandom : public IRandom {
public:
    explicit DefaultRandom(std::uint64_t seed = std::random_device{}()) : engine(seed) {}
    int Range(int min, int max) override;
    float Value() override;

private:
    std::mt19937_64 engine;
};

/// The clocks and the random source, handed in at start-up. Until then they are the real ones.
class Clocks {
public:
    static void Install(IFrameClock& frame, IDeviceClock& device, IRandom& random);
    /// Back to the real clocks.
    static void Uninstall();

    static IFrameClock& Frame();
    static IDeviceClock& Device();
    static IRandom& Random();
};

} // namespace engine
