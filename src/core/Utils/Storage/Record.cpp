/*
 * Compares member names and converts dates to and from JSON text. Formatting and parsing mirror
 * each other and count in ticks of 100 ns. The suffix carries the kind of date: none for
 * unspecified, Z for universal, an offset for local.
 */
#include "core/Utils/Storage/Record.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace Utils {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Folds only A to Z, whatever the locale; other bytes, such as those of UTF-8 letters, must
    // match exactly.
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string FormatJsonDate(const engine::DateTime& date) {
    std::string text = date.ToString("yyyy-MM-ddTHH:mm:ss");
    // Padding to seven digits keeps the place value before trailing zeros go: 50,000 ticks become
    // 0050000 and then .005, which is 5 ms.
    if (const auto fraction = date.TicksCount() % 10'000'000; fraction != 0) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, 7 - digits.size(), '0');
        while (digits.back() == '0')
            digits.pop_back();
        text += "." + digits;
    }
    if (date.Kind() == engine::DateTimeKind::Utc)
        return text + "Z";
    if (date.Kind() == engine::DateTimeKind::Local) {
        // Local minus universal time is the offset. The sign is split off before dividing so that
        // both parts print unsigned: -210 minutes become -03:30.
        const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(date - date.ToUniversalTime()).count();
        const auto absolute = minutes < 0 ? -minutes : minutes;
        const auto two = [](long long value) { return (value < 10 ? "0" : "") + std::to_string(value); };
        return text + (minutes < 0 ? "-" : "+") + two(absolute / 60) + ":" + two(absolute % 60);
    }
    return text;
}

engine::DateTime ParseJsonDate(const ValueReader& in) {
    if (in.Kind() != ValueKind::String)
        in.Fail("expected a date");
    const std::string text = in.AsString();
    const auto fail = [&] { in.Fail("'" + text + "' is not a date"); };
    std::size_t at = 0;
    const auto number = [&](std::size_t digits) {
        int value = 0;
        for (std::size_t i = 0; i < digits; ++i, ++at) {
            if (at >= text.size() || text[at] < '0' || text[at] > '9')
                fail();
            value = value * 10 + (text[at] - '0');
        }
        return value;
    };
    const auto expect = [&](char c) {
        if (at >= text.size() || text[at++] != c)
            fail();
    };
    const int year = number(4);
    expect('-');
    const int month = number(2);
    expect('-');
    const int day = number(2);
    expect('T');
    const int hour = number(2);
    expect(':');
    const int minute = number(2);
    expect(':');
    const int second = number(2);
    std::int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int digits = 0;
        // Digits past the seventh are skipped and missing ones are filled up below: .12345678
        // gives 1,234,567 ticks and .5 gives 5,000,000.
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits)
            if (digits < 7)
                fraction = fraction * 10 + (text[at] - '0');
        if (digits == 0)
            fail();
        for (; digits < 7; ++digits)
            fraction *= 10;
    }
    // Both exception types caught below end as RecordError. One thrown by fail() in here passes
    // the handlers, since it derives from std::runtime_error.
    try {
        const engine::DateTime base(year, month, day, hour, minute, second);
        const std::int64_t ticks = base.TicksCount() + fraction;
        if (at == text.size())
            return engine::DateTime(ticks, engine::DateTimeKind::Unspecified);
        if (text[at] == 'Z' && at + 1 == text.size())
            return engine::DateTime(ticks, engine::DateTimeKind::Utc);
        if (text[at] != '+' && text[at] != '-')
            fail();
        const int sign = text[at++] == '-' ? -1 : 1;
        const int hours = number(2);
        expect(':');
        const int minutes = number(2);
        if (at != text.size())
            fail();
        // A minute has 600,000,000 ticks. For 08:30:00+08:00 the offset is 480 minutes, and
        // subtracting it gives 00:30 universal time. ToLocalTime then keeps the instant but not
        // the written offset.
        const std::int64_t offset = sign * (hours * 60LL + minutes) * 600'000'000LL;
        return engine::DateTime(ticks - offset, engine::DateTimeKind::Utc).ToLocalTime();
    } catch (const std::out_of_range&) {
        fail();
    } catch (const std::invalid_argument&) {
        fail();
    }
    return {};
}

} // namespace Utils
