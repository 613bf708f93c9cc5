/*
 * Turns calendar fields into one tick count and back, shifts it between universal and device time,
 * and prints it. The constructors check the range, so the other methods can rely on ticks from 0
 * to `maxTicks`, and a conversion that leaves the range throws. Year, month and day come from the
 * whole days through `civilFromDays`, while the clock fields are plain divisions and remainders.
 * The kind is carried along and decides whether a conversion shifts the ticks.
 */
#include "engine/DateTime.h"

#include <fmt/format.h>

#include <ctime>
#include <stdexcept>

namespace engine {

namespace {

constexpr std::int64_t ticksPerMillisecond = 10'000;
constexpr std::int64_t ticksPerSecond = 10'000'000;
constexpr std::int64_t ticksPerMinute = 60 * ticksPerSecond;
constexpr std::int64_t ticksPerHour = 60 * ticksPerMinute;

struct Civil {
    int year;
    int month;
    int day;
};

// Days from 0001-01-01 to the date, and back: the proleptic Gregorian calendar in 400-year cycles.

std::int64_t daysFromCivil(int year, int month, int day) {
    // Years here start in March, so a leap day falls at the end and January and February belong to
    // the year before.
    auto y = static_cast<std::int64_t>(year) - (month <= 2);
    auto era = y / 400;
    auto yearOfEra = y - era * 400;
    // Counts from March, whose index is 0: the formula gives 0 for March, 31 for April and 306 for
    // January, then adds the day.
    auto dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    auto dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Day 0 of this count is 0000-03-01; 0001-01-01 is 306 days later.
    return era * 146097 + dayOfEra - 306;
}

Civil civilFromDays(std::int64_t days) {
    days += 306;
    auto era = days / 146097;
    auto dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. The last day of a cycle, 146096, becomes
    // 146096 - 100 + 4 - 1 = 145999 and so year 399; without the last term it would reach 400.
    auto yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    auto dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    auto monthIndex = (5 * dayOfYear + 2) / 153;
    auto day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    auto month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February close the March-based year, so they move on to the next calendar year.
    auto year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
    return {year, month, day};
}

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The device's offset from universal time at a moment given in universal seconds since 1970.
std::int64_t localOffsetSeconds(std::int64_t unixSeconds) {
    auto time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // A failed lookup counts as no offset.
    if (!localtime_r(&time, &local))
        return 0;
    return local.tm_gmtoff;
}

int countRepeats(std::string_view format, std::size_t at) {
    std::size_t end = at;
    while (end < format.size() && format[end] == format[at])
        ++end;
    return static_cast<int>(end - at);
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks(ticks), kind(kind) {
    if (ticks < 0 || ticks > maxTicks)
        throw std::out_of_range(fmt::format("date ticks {} out of range", ticks));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind(kind) {
    // The month is tested before `daysInMonth` is called, which relies on that order to stay
    // inside its table.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        throw std::out_of_range(
            fmt::format("no date {}-{}-{} {}:{}:{}.{}", year, month, day, hour, minute, second, millisecond));
    ticks = daysFromCivil(year, month, day) * ticksPerDay + hour * ticksPerHour + minute * ticksPerMinute +
            second * ticksPerSecond + millisecond * ticksPerMillisecond;
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    return DateTime(unixEpochTicks + milliseconds * ticksPerMillisecond, DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    // Only a local date is shifted here; an unspecified one is read as universal, though
    // `ToUniversalTime` reads it as local.
    auto universal = kind == DateTimeKind::Local ? ToUniversalTime() : *this;
    auto since = universal.ticks - unixEpochTicks;
    // Rounds toward minus infinity, so that dates before 1970 stay in order.
    return since >= 0 ? since / ticksPerMillisecond : -((-since + ticksPerMillisecond - 1) / ticksPerMillisecond);
}

std::int64_t DateTime::ToUnixSeconds() const {
    auto milliseconds = ToUnixMilliseconds();
    // Rounds down as well: -1 ms gives -(1 + 999) / 1000 = -1, not 0.
    return milliseconds >= 0 ? milliseconds / 1000 : -((-milliseconds + 999) / 1000);
}

int DateTime::Year() const {
    return civilFromDays(ticks / ticksPerDay).year;
}

int DateTime::Month() const {
    return civilFromDays(ticks / ticksPerDay).month;
}

int DateTime::Day() const {
    return civilFromDays(ticks / ticksPerDay).day;
}

int DateTime::Hour() const {
    return static_cast<int>(ticks / ticksPerHour % 24);
}

int DateTime::Minute() const {
    return static_cast<int>(ticks / ticksPerMinute % 60);
}

int DateTime::Second() const {
    return static_cast<int>(ticks / ticksPerSecond % 60);
}

int DateTime::Millisecond() const {
    return static_cast<int>(ticks / ticksPerMillisecond % 1000);
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks / ticksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    auto days = ticks / ticksPerDay;
    return static_cast<int>(days - daysFromCivil(civilFromDays(days).year, 1, 1)) + 1;
}

DateTime DateTime::Date() const {
    return DateTime(ticks - ticks % ticksPerDay, kind);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc)
        return *this;
    // The offset is looked up at the local time read as universal, then once more at the moment it gives, which
    // settles the hours around a change of daylight saving.
    auto localSeconds = (ticks - unixEpochTicks) / ticksPerSecond;
    auto offset = localOffsetSeconds(localSeconds);
    offset = localOffsetSeconds(localSeconds - offset);
    // Within one offset of either end of the range this can throw.
    return DateTime(ticks - offset * ticksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local)
        return *this;
    auto offset = localOffsetSeconds((ticks - unixEpochTicks) / ticksPerSecond);
    return DateTime(ticks + offset * ticksPerSecond, DateTimeKind::Local);
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty())
        format = "yyyy/M/d H:mm:ss";
    auto date = civilFromDays(ticks / ticksPerDay);
    std::string out;
    auto number = [&](std::int64_t value, int width) { out += fmt::format("{:0{}}", value, width); };
    for (std::size_t at = 0; at < format.size();) {
        char c = format[at];
        int count = countRepeats(format, at);
        switch (c) {
        // Two letters give the last two digits, 2026 as 26; any other run sets the least width, so
        // `yyyy` writes year 33 as 0033.
        case 'y': number(count == 2 ? date.year % 100 : date.year, count == 1 ? 1 : count); break;
        // Runs longer than two still write a number padded to two digits, never a name.
        case 'M': number(date.month, std::min(count, 2)); break;
        case 'd': number(date.day, std::min(count, 2)); break;
        case 'H': number(Hour(), std::min(count, 2)); break;
        // On the twelve-hour clock 0 and 12 both show as 12, and 13 as 1.
        case 'h': number(Hour() % 12 == 0 ? 12 : Hour() % 12, std::min(count, 2)); break;
        case 'm': number(Minute(), std::min(count, 2)); break;
        case 's': number(Second(), std::min(count, 2)); break;
        case 'f': {
            count = std::min(count, 7);
            std::int64_t scale = 1;
            // Drops the digits not asked for, without rounding: `fff` divides by 10000, so 1234567
            // ticks show as 123.
            for (int i = count; i < 7; ++i)
                scale *= 10;
            number(ticks % ticksPerSecond / scale, count);
            break;
        }
        case 't': out += Hour() < 12 ? "AM" : "PM"; break;
        case '\'':
        case '"': {
            // Quoted text is copied as it stands; without a closing quote it runs to the end of
            // the format.
            auto close = format.find(c, at + 1);
            if (close == std::string_view::npos)
                close = format.size();
            out += format.substr(at + 1, close - at - 1);
            at = close + 1;
            continue;
        }
        case '\\':
            // The character after a backslash is copied literally; a backslash at the very end
            // writes nothing.
            if (at + 1 < format.size())
                out += format[at + 1];
            at += 2;
            continue;
        default: out.append(static_cast<std::size_t>(count), c);
        }
        at += static_cast<std::size_t>(count);
    }
    return out;
}

} // namespace engine
