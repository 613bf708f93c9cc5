/*
 * Formats numbers, dates and text by a specifier, and fills composite strings such as "{0,8:F2}".
 * `FormatComposite` parses each item and passes its argument to `FormatValue`, which picks default
 * text, a date format, a standard number format or a custom one. Both number paths work on decimal
 * digit strings from `toNumber`, not on binary arithmetic, so that `roundTo` sees the exact value.
 * Signs are kept apart from the digits until the text is put together. Malformed items throw
 * `FormatError`.
 */
#include "engine/Format.h"

#include "engine/Errors.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {

namespace {

/// A non-negative number as decimal digits: `whole` and every digit after the point that it has.
struct Decimal {
    std::string whole;
    std::string fraction;
};

/// The exact decimal expansion of |value|: a double has at most 1074 digits after the point.
Decimal exactDecimal(double value) {
    // Room for the longest case: 309 whole digits, the point and 1074 more make 1384 characters,
    // and `fabs` removes the sign.
    char buffer[1500];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, 1074);
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    auto point = text.find('.');
    auto fraction = text.substr(point + 1);
    // 2.5 comes out as 2.5 followed by zeros; trimming them leaves the fraction "5", and a whole
    // number an empty one.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    return {std::string(text.substr(0, point)), std::string(fraction)};
}

Decimal exactDecimal(std::uint64_t value) {
    return {std::to_string(value), {}};
}

/// Keeps `digits` after the point, rounding a midpoint away from zero.
Decimal roundTo(Decimal number, std::size_t digits) {
    if (number.fraction.size() <= digits) {
        number.fraction.append(digits - number.fraction.size(), '0');
        return number;
    }
    // The first dropped digit decides alone, because the digits are exact: 0.125 to two places
    // gives 0.13, while 2.675 is stored a little lower, as 2.67499..., and gives 2.67.
    bool up = number.fraction[digits] >= '5';
    number.fraction.resize(digits);
    if (!up)
        return number;
    // Whole and fraction are joined so that a carry can cross the point. For 9.99 to one place,
    // "99" turns to "00" and gains a leading 1; cutting "100" one digit from the right gives 10.0.
    std::string all = number.whole + number.fraction;
    auto at = all.size();
    while (at > 0) {
        --at;
        if (all[at] == '9') {
            all[at] = '0';
        } else {
            ++all[at];
            break;
        }
        if (at == 0)
            all.insert(all.begin(), '1');
    }
    number.whole = all.substr(0, all.size() - digits);
    number.fraction = all.substr(all.size() - digits);
    return number;
}

bool isZero(const Decimal& number) {
    return number.whole.find_first_not_of('0') == std::string::npos &&
           number.fraction.find_first_not_of('0') == std::string::npos;
}

std::string group(std::string_view whole) {
    std::string out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: 1234567 gets one with six
        // left and one with three left.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += ',';
        out += whole[i];
    }
    return out;
}

std::string stripLeadingZeros(std::string whole) {
    auto first = whole.find_first_not_of('0');
    return first == std::string::npos ? "0" : whole.substr(first);
}

struct Number {
    bool negative;
    bool whole;
    Decimal digits;
};

Number toNumber(const FormatArgument& value) {
    if (auto* integer = std::get_if<std::int64_t>(&value)) {
        // Negating as unsigned also works for the smallest 64-bit integer, whose magnitude does
        // not fit the signed type.
        auto magnitude = *integer < 0 ? 0 - static_cast<std::uint64_t>(*integer) : static_cast<std::uint64_t>(*integer);
        return {*integer < 0, true, exactDecimal(magnitude)};
    }
    if (auto* unsignedInteger = std::get_if<std::uint64_t>(&value))
        return {false, true, exactDecimal(*unsignedInteger)};
    // Strings and dates never come this far, as `FormatValue` handles them first.
    double real =
        std::holds_alternative<float>(value) ? static_cast<double>(std::get<float>(value)) : std::get<double>(value);
    if (!std::isfinite(real))
        throw FormatError("cannot format a number that is not finite");
    return {std::signbit(real), false, exactDecimal(real)};
}

std::string sign(const Number& number, const Decimal& shown) {
    // Judged on the rounded digits, so -0.001 with F2 shows as 0.00, not -0.00.
    return number.negative && !isZero(shown) ? "-" : "";
}

std::string standardFormat(const Number& number, char kind, std::optional<int> precision) {
    switch (kind) {
    case 'D': {
        if (!number.whole)
            throw FormatError("format D is for whole numbers");
        auto digits = stripLeadingZeros(number.digits.whole);
        auto width = static_cast<std::size_t>(precision.value_or(0));
        // The width counts digits only and the sign comes after padding: -5 with D3 gives -005.
        if (digits.size() < width)
            digits.insert(0, width - digits.size(), '0');
        return (number.negative ? "-" : "") + digits;
    }
    case 'F':
    case 'N':
    case 'P': {
        auto digits = number.digits;
        if (kind == 'P') {
            // Times 100: the point moves two places.
            digits.fraction.append(2 - std::min<std::size_t>(2, digits.fraction.size()), '0');
            digits.whole += digits.fraction.substr(0, 2);
            digits.fraction.erase(0, 2);
        }
        auto places = static_cast<std::size_t>(precision.value_or(2));
        // Rounding follows the move of the point, so the places count in the percentage: 0.12345
        // with P1 gives 12.3%.
        auto rounded = roundTo(digits, places);
        auto whole = stripLeadingZeros(rounded.whole);
        if (kind != 'F')
            whole = group(whole);
        auto text = sign(number, rounded) + whole + (places > 0 ? "." + rounded.fraction : "");
        return kind == 'P' ? text + "%" : text;
    }
    }
    throw FormatError(fmt::format("unknown number format '{}'", kind));
}

/// Custom formats such as "0.##", "00", "#,##0.00" or "0%": only the first section of a format with ";".
std::string customFormat(const Number& number, std::string_view format) {
    format = format.substr(0, format.find(';'));
    std::string prefix, suffix;
    int minWhole = 0, minFraction = 0, maxFraction = 0;
    bool grouped = false, percent = false, inFraction = false, seenDigit = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Literal text goes before the number until the first digit place, and after it from then
        // on.
        auto& literal = seenDigit ? suffix : prefix;
        if (c == '0' || c == '#') {
            seenDigit = true;
            // A further digit place discards text collected since the last one, so only what
            // follows the final place is the suffix.
            suffix.clear();
            if (inFraction) {
                ++maxFraction;
                // A 0 makes its own place and the ones before it required: "0.#0" shows at least
                // two digits, "0.0#" at least one.
                if (c == '0')
                    minFraction = maxFraction;
            } else if (c == '0') {
                ++minWhole;
            }
        } else if (c == '.' && !inFraction) {
            inFraction = true;
        } else if (c == ',' && seenDigit && !inFraction) {
            grouped = true;
        } else if (c == '%') {
            percent = true;
            literal += c;
        } else if (c == '\'' || c == '"') {
            auto close = format.find(c, i + 1);
            if (close == std::string_view::npos)
                close = format.size();
            literal += format.substr(i + 1, close - i - 1);
            i = close;
        } else if (c == '\\' && i + 1 < format.size()) {
            literal += format[++i];
        } else {
            literal += c;
        }
    }
    auto digits = number.digits;
    if (percent) {
        digits.fraction.append(2 - std::min<std::size_t>(2, digits.fraction.size()), '0');
        digits.whole += digits.fraction.substr(0, 2);
        digits.fraction.erase(0, 2);
    }
    auto rounded = roundTo(digits, static_cast<std::size_t>(maxFraction));
    auto fraction = rounded.fraction;
    // Removes zeros only from the optional places: 1.5 with "0.##" goes from "50" back to "5".
    while (static_cast<int>(fraction.size()) > minFraction && fraction.back() == '0')
        fraction.pop_back();
    auto whole = stripLeadingZeros(rounded.whole);
    // Without a required whole digit a zero vanishes: 0.5 with "#.##" gives .5.
    if (whole == "0" && minWhole == 0)
        whole.clear();
    // Padding comes before grouping so that the added zeros get commas too: 12 with "0,000" gives
    // 0,012.
    if (static_cast<int>(whole.size()) < minWhole)
        whole.insert(0, static_cast<std::size_t>(minWhole) - whole.size(), '0');
    if (grouped)
        whole = group(whole);
    // The sign goes before the prefix, so -5 with "$0" gives -$5.
    return sign(number, rounded) + prefix + whole + (fraction.empty() ? "" : "." + fraction) + suffix;
}

std::string defaultText(const FormatArgument& value) {
    return std::visit(
        [](const auto& each) -> std::string {
            using T = std::decay_t<decltype(each)>;
            if constexpr (std::is_same_v<T, std::string>)
                return each;
            else if constexpr (std::is_same_v<T, DateTime>)
                return each.ToString();
            else if constexpr (std::is_floating_point_v<T>) {
                // Without a specifier a number that is not finite has a text; with one, `toNumber`
                // throws.
                if (std::isnan(each))
                    return "NaN";
                if (std::isinf(each))
                    return each > 0 ? "∞" : "-∞";
                // The shortest text that reads back as the same number, in the argument's own precision.
                return fmt::format("{}", each);
            } else
                return std::to_string(each);
        },
        value);
}

} // namespace

std::string FormatValue(const FormatArgument& value, std::string_view specifier) {
    if (specifier.empty() || std::holds_alternative<std::string>(value))
        return defaultText(value);
    if (auto* date = std::get_if<DateTime>(&value))
        return date->ToString(specifier);
    char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(specifier.front())));
    auto rest = specifier.substr(1);
    // A standard format is one of these letters, in either case, with digits or nothing after it.
    // Other text, such as "F2x" or "00", is a custom format.
    bool standard = (kind == 'D' || kind == 'F' || kind == 'N' || kind == 'P') &&
                    rest.find_first_not_of("0123456789") == std::string_view::npos;
    auto number = toNumber(value);
    if (!standard)
        return customFormat(number, specifier);
    std::optional<int> precision;
    if (!rest.empty()) {
        int digits = 0;
        std::from_chars(rest.data(), rest.data() + rest.size(), digits);
        if (digits > 99)
            throw FormatError(fmt::format("precision {} is too large", digits));
        precision = digits;
    }
    return standardFormat(number, kind, precision);
}

std::string FormatComposite(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw FormatError(fmt::format("a lone '}}' at {} in \"{}\"", i, format));
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        auto close = format.find('}', i);
        if (close == std::string_view::npos)
            throw FormatError(fmt::format("an unclosed '{{' in \"{}\"", format));
        auto item = format.substr(i + 1, close - i - 1);
        i = close;
        // The first colon is split off before the comma is sought, because a specifier may hold
        // commas of its own, as in "{0:#,##0}".
        auto colon = item.find(':');
        auto specifier = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
        auto head = item.substr(0, colon);
        auto comma = head.find(',');
        auto indexText = head.substr(0, comma);
        std::size_t index = 0;
        auto [end, error] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The number must fill the whole text, so an empty index or one with spaces is refused.
        if (error != std::errc() || end != indexText.data() + indexText.size())
            throw FormatError(fmt::format("'{{{}}}' does not start with an argument number", item));
        if (index >= arguments.size())
            throw FormatError(
                fmt::format("'{{{}}}' needs {} arguments, but there are {}", item, index + 1, arguments.size()));
        auto text = FormatValue(arguments[index], specifier);
        int alignment = 0;
        if (comma != std::string_view::npos) {
            auto alignText = head.substr(comma + 1);
            auto [alignEnd, alignError] =
                std::from_chars(alignText.data(), alignText.data() + alignText.size(), alignment);
            // The limits also keep `abs` away from the one int it cannot negate.
            if (alignError != std::errc() || alignEnd != alignText.data() + alignText.size() || alignment > 1000 ||
                alignment < -1000)
                throw FormatError(fmt::format("'{{{}}}' has a bad alignment", item));
        }
        auto width = static_cast<std::size_t>(std::abs(alignment));
        if (text.size() < width) {
            // Positive alignment pads on the left, negative on the right: 42 becomes "   42" with
            // 5 and "42   " with -5.
            if (alignment > 0)
                text.insert(0, width - text.size(), ' ');
            else
                text.append(width - text.size(), ' ');
        }
        out += text;
    }
    return out;
}

} // namespace engine
