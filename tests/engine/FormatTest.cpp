/*
 * Fixes the exact text that values, patterns and dates are turned into. FormatValue writes one
 * value by its specifier, while Format fills a pattern with several values, each with an optional
 * width and specifier. The DateTime cases check the tick count, the calendar fields and the
 * conversions to and from Unix time.
 */
#include "engine/Format.h"
#include "engine/Errors.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Format, NumbersTakeTheFormatsOfTheGamesTexts) {
    struct Case {
        FormatArgument value;
        const char* specifier;
        const char* text;
    };
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, and a negative that rounds to
    // zero loses its sign. D counts digits without the sign: -7 as D3 is -007. With no specifier a
    // float is written in its own precision, so 0.1f stays 0.1.
    for (const auto& [value, specifier, text] : {
             Case{std::int64_t{7}, "D2", "07"},
             Case{std::int64_t{-7}, "D3", "-007"},
             Case{std::int64_t{123}, "D2", "123"},
             Case{std::int64_t{5}, "00", "05"},
             Case{3.14159, "F2", "3.14"},
             Case{2.5, "F0", "3"},
             Case{-2.5, "F0", "-3"},
             Case{0.125, "F2", "0.13"},
             // 2.675 is stored as 2.67499999…, so it rounds down.
             Case{2.675, "F2", "2.67"},
             Case{9.999, "F2", "10.00"},
             Case{-0.001, "F2", "0.00"},
             Case{0.1234, "P2", "12.34%"},
             Case{0.5f, "P0", "50%"},
             Case{1234567.891, "N2", "1,234,567.89"},
             Case{1.5, "0.##", "1.5"},
             Case{1.0, "0.##", "1"},
             Case{1.005, "0.##", "1"},
             Case{0.5, "#.##", ".5"},
             Case{12345.0, "#,##0", "12,345"},
             Case{0.25, "0%", "25%"},
             Case{-0.004, "0.##", "0"},
             Case{3.0, "0.00' pts'", "3.00 pts"},
             Case{std::int64_t{42}, "", "42"},
             Case{0.1f, "", "0.1"},
             Case{0.35f * 1000, "", "350"},
         }) {
        EXPECT_EQ(FormatValue(value, specifier), text) << specifier;
    }
}

TEST(Format, CompositeFormatsPlaceAlignAndEscape) {
    // A doubled brace stands for one literal brace, so {{{2}}} is a brace, the third value and a
    // brace.
    EXPECT_EQ(Format("{0}/{1:D2} {{{2}}}", 3, 5, "ok"), "3/05 {ok}");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(Format("[{0,4}][{0,-4}]", 12), "[  12][12  ]");
    EXPECT_EQ(Format("剩余{0}次，{1:F1}秒", 2, 1.25f), "剩余2次，1.3秒");
    EXPECT_EQ(Format("{0:yyyyMMdd} {0:HH:mm}", DateTime(2026, 3, 9, 7, 5)), "20260309 07:05");
    // With one argument, {1} points past the end. The others have a name for an index, an unclosed
    // brace, a stray closing brace and a width that is no number.
    for (const char* broken : {"{1}", "{x}", "{0", "a}b", "{0,x}"})
        EXPECT_THROW(Format(broken, 1), FormatError) << broken;
    EXPECT_THROW(Format("{0:D2}", 1.5), FormatError);
}

TEST(DateTime, CountsTicksFromYearOneAcrossLeapYears) {
    struct Case {
        int year, month, day;
        std::int64_t days;
        int dayOfWeek;
    };
    for (auto [year, month, day, days, dayOfWeek] : {Case{1, 1, 1, 0, 1}, Case{1970, 1, 1, 719162, 4},
                                                     Case{2000, 2, 29, 730178, 2}, Case{2100, 3, 1, 766703, 1}}) {
        DateTime date(year, month, day);
        // A tick is 100 nanoseconds, so a day has 86,400 × 10,000,000 of them. Weekdays count from
        // Sunday as 0, which makes the first day, a Monday, 1.
        EXPECT_EQ(date.TicksCount(), days * 864'000'000'000) << year;
        EXPECT_EQ(date.DayOfWeek(), dayOfWeek) << year;
        EXPECT_EQ(date.Year(), year);
        EXPECT_EQ(date.Month(), month);
        EXPECT_EQ(date.Day(), day);
    }
    // 2100 divides by 100 but not by 400, so it has no 29 February, while 2000 has one.
    EXPECT_THROW(DateTime(2100, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    // One millisecond before 1970 has to borrow from the day, month and year.
    auto unix = DateTime::FromUnixMilliseconds(-1);
    EXPECT_EQ(unix.ToString("yyyy-MM-dd HH:mm:ss.fff"), "1969-12-31 23:59:59.999");
    EXPECT_EQ(unix.ToUnixMilliseconds(), -1);
    EXPECT_EQ(unix.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(2026, 12, 28, 22, 5, 9).ToString(), "2026/12/28 22:05:09");
    EXPECT_EQ(DateTime(2026, 1, 5, 8, 5, 9).ToString("yy/M/d h:mm tt"), "26/1/5 8:05 AM");
}

} // namespace
