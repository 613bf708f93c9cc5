#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// Whether a date is in universal time, in the device's local time, or says neither.
enum class DateTimeKind { Unspecified, Utc, Local };

/// 100 ns, the unit that dates and stored durations count in.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// A moment as a count of 100 ns ticks from 0001-01-01 00:00, in the proleptic Gregorian calendar, with its kind.
/// Dates compare by ticks alone, whatever their kind.
class DateTime {
public:
    static constexpr std::int64_t maxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t unixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    /// Throws `std::out_of_range` outside 0001-01-01 .. 9999-12-31.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
    static DateTime FromUnixSeconds(std::int64_t seconds) { return FromUnixMilliseconds(seconds * 1000); }
    /// Of the universal time; a local date is converted first.
    std::int64_t ToUnixMilliseconds() const;
    std::int64_t ToUnixSeconds() const;

    std::int64_t TicksCount() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    /// 0 for Sunday to 6 for Saturday.
    int DayOfWeek() const;
    int DayOfYear() const;
    /// Midnight of the same day, of the same kind.
    DateTime Date() const;
    Ticks TimeOfDay() const { return Ticks(ticks % ticksPerDay); }

    /// A local date is converted from the device's time zone; an unspecified one counts as local.
    DateTime ToUniversalTime() const;
    /// An unspecified date counts as universal.
    DateTime ToLocalTime() const;

    /// Custom date formats such as "yyyyMMdd" or "yyyy-MM-dd HH:mm:ss"; the empty format is "yyyy/M/d H:mm:ss".
    std::string ToString(std::string_view format = {}) const;

    DateTime operator+(Ticks span) const { return DateTime(ticks + span.count(), kind); }
    DateTime operator-(Ticks span) const { return DateTime(ticks - span.count(), kind); }
    Ticks operator-(const DateTime& other) const { return Ticks(ticks - other.ticks); }
    DateTime& operator+=(Ticks span) { return *this = *this + span; }

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }

private:
    static constexpr std::int64_t ticksPerDay = 864'000'000'000;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

} // namespace engine
