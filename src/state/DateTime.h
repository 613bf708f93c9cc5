#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Whether a date-time is on the UTC clock, the device's local clock, or neither.
enum class DateTimeKind { Unspecified, Utc, Local };

/// 100 ns ticks.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// A calendar date and time counted in 100 ns ticks from 0001-01-01 00:00, with its kind. Tick 0 is the minimum
/// date, which the saved record uses for "unknown".
struct DateTime {
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static constexpr DateTime MinValue() { return {}; }
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        return FromCivil(year, month, day, hour, minute, second, DateTimeKind::Utc);
    }

    bool IsMin() const { return ticks == 0; }
    /// The same instant number with another kind, not shifted.
    DateTime WithKind(DateTimeKind k) const { return {ticks, k}; }

    struct Civil {
        int year, month, day, hour, minute, second;
        std::int64_t fraction; // ticks below one second
    };
    Civil ToCivil() const;

    /// "yyyyMMdd".
    std::string FormatDay() const;
    /// "yyyy-MM-dd HH:mm:ss".
    std::string FormatSeconds() const;
    /// Round-trip ISO 8601: "Z" for UTC, the offset for local time, nothing when unspecified.
    std::string ToIso(TimeSpan localOffset = {}) const;
    /// Reads what ToIso writes, and also plain dates and times; a text with an offset reads as local time when
    /// `localOffset` is given, else as UTC.
    static std::optional<DateTime> ParseIso(std::string_view text, std::optional<TimeSpan> localOffset = {});

    friend DateTime operator+(DateTime time, TimeSpan span) { return {time.ticks + span.count(), time.kind}; }
    friend DateTime operator-(DateTime time, TimeSpan span) { return {time.ticks - span.count(), time.kind}; }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan{a.ticks - b.ticks}; }
    friend bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
    friend auto operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }
};

/// The device's clock. The game uses the system's; tests and the driver hand in a virtual one.
class IDeviceClock {
public:
    virtual ~IDeviceClock() = default;
    virtual DateTime UtcNow() const = 0;
    /// Local time minus UTC at the given instant.
    virtual TimeSpan LocalOffset(DateTime utc) const = 0;
};

/// The clock in use and the conversions that depend on its time zone.
namespace DeviceClock {
const IDeviceClock& Current();
/// Replaces the clock until another call; null puts the system clock back.
void Use(const IDeviceClock* clock);

inline DateTime UtcNow() {
    return Current().UtcNow();
}
DateTime LocalNow();
/// Minimum dates stay as they are.
DateTime ToLocalTime(DateTime time);
DateTime ToUniversalTime(DateTime time);
} // namespace DeviceClock

/// A clock that moves only when told to, for tests and scripted plays.
class VirtualClock : public IDeviceClock {
public:
    explicit VirtualClock(DateTime utc, TimeSpan offset = std::chrono::hours(8)) : now(utc), offset(offset) {}
    DateTime UtcNow() const override { return now.WithKind(DateTimeKind::Utc); }
    TimeSpan LocalOffset(DateTime) const override { return offset; }
    void Set(DateTime utc) { now = utc; }
    void Advance(TimeSpan span) { now = now + span; }

private:
    DateTime now;
    TimeSpan offset;
};
