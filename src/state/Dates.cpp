/*
 * Converts dates between UTC, device-local time and the text of saved records. The conversions let
 * the minimum date through unshifted, so "unknown" stays recognizable. ParseIso consumes its text
 * from the front through two small readers, which remove a part only once it has been accepted.
 */
#include "state/Dates.h"

#include <charconv>
#include <fmt/format.h>

using engine::DateTime;
using engine::DateTimeKind;

namespace {

bool readNumber(std::string_view& text, std::size_t digits, int& out) {
    if (text.size() < digits)
        return false;
    // from_chars stops at the first non-digit, so "6-" read as two digits yields 6 but ends early;
    // the end check rejects it.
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

DateTime Dates::LocalNow() {
    return UtcNow().ToLocalTime();
}

DateTime Dates::ToLocal(const DateTime& time) {
    return IsMin(time) ? time : time.ToLocalTime();
}

DateTime Dates::ToUtc(const DateTime& time) {
    return IsMin(time) ? time : time.ToUniversalTime();
}

// Shifts first, then formats: with offset 8, 15:59 UTC on 17 June gives "20260617" and 16:00 gives
// "20260618".
std::string Dates::DayKey(const DateTime& utc, int utcOffsetHours) {
    return (utc + std::chrono::hours(utcOffsetHours)).ToString("yyyyMMdd");
}

std::string Dates::ToIso(const DateTime& time) {
    std::string text = time.ToString("yyyy-MM-ddTHH:mm:ss.fffffff");
    if (time.Kind() == DateTimeKind::Utc)
        return text + "Z";
    if (time.Kind() == DateTimeKind::Local) {
        const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(time - time.ToUniversalTime()).count();
        // The sign is written apart, since -210 minutes would otherwise divide into -3 and -30;
        // this way it becomes "-03:30".
        const auto absolute = minutes < 0 ? -minutes : minutes;
        text += fmt::format("{}{:02}:{:02}", minutes < 0 ? '-' : '+', absolute / 60, absolute % 60);
    }
    return text;
}

std::optional<DateTime> Dates::ParseIso(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!readNumber(text, 4, year) || !readChar(text, '-') || !readNumber(text, 2, month) || !readChar(text, '-') ||
        !readNumber(text, 2, day))
        return std::nullopt;
    std::int64_t fraction = 0;
    if (readChar(text, 'T') || readChar(text, ' ')) {
        if (!readNumber(text, 2, hour) || !readChar(text, ':') || !readNumber(text, 2, minute))
            return std::nullopt;
        if (readChar(text, ':') && !readNumber(text, 2, second))
            return std::nullopt;
        if (readChar(text, '.')) {
            int digits = 0;
            while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
                // Keeps seven digits, the resolution of a 100 ns tick, and drops the rest; ".5" is
                // padded below to 5,000,000 ticks.
                if (digits++ < 7)
                    fraction = fraction * 10 + (text.front() - '0');
                text.remove_prefix(1);
            }
            for (; digits < 7; ++digits)
                fraction *= 10;
        }
    }
    DateTime time;
    // A std::out_of_range from building the date ends like malformed text, with an empty result.
    try {
        time = DateTime(year, month, day, hour, minute, second, 0, DateTimeKind::Unspecified) + engine::Ticks(fraction);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
    if (text.empty())
        return time;
    if (text == "Z")
        return WithKind(time, DateTimeKind::Utc);
    const char sign = text.front();
    text.remove_prefix(1);
    int offsetHours = 0, offsetMinutes = 0;
    if ((sign != '+' && sign != '-') || !readNumber(text, 2, offsetHours) || !readChar(text, ':') ||
        !readNumber(text, 2, offsetMinutes) || !text.empty())
        return std::nullopt;
    // The sign covers hours and minutes together. "10:00+08:00" is 480 minutes ahead, so
    // subtracting gives 02:00 UTC, which then moves to the device's zone, whatever offset was
    // written.
    const engine::Ticks written = std::chrono::minutes((offsetHours * 60 + offsetMinutes) * (sign == '-' ? -1 : 1));
    return WithKind(time - written, DateTimeKind::Utc).ToLocalTime();
}
