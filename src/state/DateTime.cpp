/*
 * Converts tick counts to and from calendar dates, ISO text and local time. A tick is a
 * ten-millionth of a second, counted from the first day of year 1, while the date arithmetic
 * counts days from 1970; EpochDay bridges the two. The current time and the local offset come from
 * a device clock that can be replaced, with the system clock as the fallback.
 */
#include "state/DateTime.h"

#include <charconv>
#include <ctime>
#include <fmt/format.h>

namespace {

constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;

// Days since 1970-01-01 of a proleptic Gregorian date.
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, which puts the leap day last; January and February therefore
    // belong to the year before.
    y -= m <= 2;
    // Division rounds toward zero, so negative years are shifted to round down: -1 gives era -1
    // and year 399 within it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Months count from March as 0, and (153 * month + 2) / 5 is the number of days before that
    // month: April is 1 and gives 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lie between 1 March of year 0 and
    // 1970-01-01.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Comes to -719162, so subtracting it turns a 1970 day number into days since year 1.
constexpr std::int64_t EpochDay = daysFromCivil(1, 1, 1);

struct Ymd {
    int year;
    unsigned month, day;
};

// The inverse of daysFromCivil. Day 0 becomes 719468, which is era 4 and day 135080 in it; that
// gives year 369, day 306 and month 10 from March, hence 1 January 1970.
constexpr Ymd civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The three terms take out the leap days, so that dividing by 365 also holds on the last day
    // of a leap cycle.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2)), m, d};
}

class SystemClock : public IDeviceClock {
public:
    DateTime UtcNow() const override {
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        const auto ticks = std::chrono::duration_cast<TimeSpan>(sinceEpoch).count();
        return {ticks - EpochDay * TicksPerDay, DateTimeKind::Utc};
    }
    TimeSpan LocalOffset(DateTime utc) const override {
        // The reverse shift, back to seconds since 1970, with the fraction dropped.
        const std::time_t seconds = static_cast<std::time_t>((utc.ticks + EpochDay * TicksPerDay) / TicksPerSecond);
        std::tm local{};
        // The zone's rules are applied to the given instant, so a summer date gets its summer
        // offset even when asked in winter.
        localtime_r(&seconds, &local);
        return std::chrono::seconds(local.tm_gmtoff);
    }
};

const SystemClock systemClock;
const IDeviceClock* currentClock = &systemClock;

// Moves the text on only when exactly `digits` characters form the number; "2x" read as two digits
// fails and leaves the text where it was.
bool readNumber(std::string_view& text, std::size_t digits, int& out) {
    if (text.size() < digits)
        return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + digits, out);
    if (error != std::errc{} || end != text.data() + digits)
        return false;
    text.remove_prefix(digits);
    return true;
}

bool readChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

} // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    // Ranges are not checked: a day past the month's end runs into the next month, so 30 February
    // 2023 becomes 2 March.
    const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - EpochDay;
    return {days * TicksPerDay + (hour * 3600LL + minute * 60LL + second) * TicksPerSecond, kind};
}

DateTime::Civil DateTime::ToCivil() const {
    // Expects ticks of 0 or more, as division and remainder round toward zero.
    const std::int64_t days = ticks / TicksPerDay;
    const std::int64_t rest = ticks % TicksPerDay;
    const Ymd date = civilFromDays(days + EpochDay);
    const std::int64_t seconds = rest / TicksPerSecond;
    return {date.year,
            static_cast<int>(date.month),
            static_cast<int>(date.day),
            static_cast<int>(seconds / 3600),
            static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60),
            rest % TicksPerSecond};
}

std::string DateTime::FormatDay() const {
    const Civil c = ToCivil();
    return fmt::format("{:04}{:02}{:02}", c.year, c.month, c.day);
}

std::string DateTime::FormatSeconds() const {
    const Civil c = ToCivil();
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, c.hour, c.minute, c.second);
}

std::string DateTime::ToIso(TimeSpan localOffset) const {
    const Civil c = ToCivil();
    // The fraction is padded to seven digits, one per decimal place of a tick: a single tick
    // prints as .0000001.
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", c.year, c.month, c.day, c.hour,
                                   c.minute, c.second, c.fraction);
    if (kind == DateTimeKind::Utc)
        return text + "Z";
    if (kind == DateTimeKind::Local) {
        const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(localOffset).count();
        // The sign is split off first, so that it is written once: -330 minutes gives -05:30.
        const auto absolute = minutes < 0 ? -minutes : minutes;
        text += fmt::format("{}{:02}:{:02}", minutes < 0 ? '-' : '+', absolute / 60, absolute % 60);
    }
    return text;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text, std::optional<TimeSpan> localOffset) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!readNumber(text, 4, year) || !readChar(text, '-') || !readNumber(text, 2, month) || !readChar(text, '-') ||
        !readNumber(text, 2, day))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    std::int64_t fraction = 0;
    // The time is optional. readChar consumes only on a match, so the second separator can be
    // tried after the first fails.
    if (readChar(text, 'T') || readChar(text, ' ')) {
        if (!readNumber(text, 2, hour) || !readChar(text, ':') || !readNumber(text, 2, minute))
            return std::nullopt;
        // Seconds may be left out and then stay 0, but a colon must be followed by two digits.
        if (readChar(text, ':') && !readNumber(text, 2, second))
            return std::nullopt;
        if (readChar(text, '.')) {
            int digits = 0;
            while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
                // Digits past the seventh are consumed but dropped. The loop below fills up short
                // fractions: .5 becomes 5000000 ticks, half a second.
                if (digits++ < 7)
                    fraction = fraction * 10 + (text.front() - '0');
                text.remove_prefix(1);
            }
            for (; digits < 7; ++digits)
                fraction *= 10;
        }
    }
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    DateTime time = FromCivil(year, month, day, hour, minute, second);
    time.ticks += fraction;
    // Without a zone mark the time keeps FromCivil's default kind, and localOffset is not used.
    if (text.empty())
        return time;
    if (text == "Z")
        return time.WithKind(DateTimeKind::Utc);
    const char sign = text.front();
    text.remove_prefix(1);
    int offsetHours = 0, offsetMinutes = 0;
    if ((sign != '+' && sign != '-') || !readNumber(text, 2, offsetHours) || !readChar(text, ':') ||
        !readNumber(text, 2, offsetMinutes) || !text.empty())
        return std::nullopt;
    // The written offset is subtracted to reach UTC: 12:00+08:00 is 04:00Z, and a localOffset of
    // two hours turns that into 06:00 local.
    const TimeSpan written = std::chrono::minutes((offsetHours * 60 + offsetMinutes) * (sign == '-' ? -1 : 1));
    const DateTime utc = (time - written).WithKind(DateTimeKind::Utc);
    if (localOffset)
        return (utc + *localOffset).WithKind(DateTimeKind::Local);
    return utc;
}

const IDeviceClock& DeviceClock::Current() {
    return *currentClock;
}

void DeviceClock::Use(const IDeviceClock* clock) {
    // Only the pointer is kept, so a replacement must outlive its use; null brings the system
    // clock back.
    currentClock = clock ? clock : &systemClock;
}

DateTime DeviceClock::LocalNow() {
    return ToLocalTime(UtcNow());
}

DateTime DeviceClock::ToLocalTime(DateTime time) {
    // The minimum is passed through unshifted, since a negative offset would take it below the
    // range. A time of any kind but Local is read as UTC.
    if (time.IsMin() || time.kind == DateTimeKind::Local)
        return time;
    return (time + Current().LocalOffset(time)).WithKind(DateTimeKind::Local);
}

DateTime DeviceClock::ToUniversalTime(DateTime time) {
    // Here any kind but Utc is read as local time, the reverse of ToLocalTime.
    if (time.IsMin() || time.kind == DateTimeKind::Utc)
        return time;
    return (time - Current().LocalOffset(time)).WithKind(DateTimeKind::Utc);
}
