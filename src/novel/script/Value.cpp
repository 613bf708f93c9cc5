/*
 * Converts script values between booleans, numbers and text. FromText picks a kind when text is
 * read, while the As methods convert on demand and throw ExpressionError when the value does not
 * fit.
 */
#include "novel/script/Value.h"

#include "novel/script/Expression.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace novel {

namespace {

// The whole text must be a number: "12px" and the empty text give nothing. A leading plus is
// stepped over because from_chars does not accept one.
std::optional<double> readNumber(const std::string& text) {
    double number = 0;
    auto begin = text.data();
    auto end = text.data() + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    auto [stop, error] = std::from_chars(begin, end, number);
    if (begin == end || error != std::errc{} || stop != end)
        return std::nullopt;
    return number;
}

} // namespace

Value Value::FromText(const std::string& text) {
    if (text == "true" || text == "True")
        return true;
    if (text == "false" || text == "False")
        return false;
    if (auto number = readNumber(text))
        return *number;
    return text;
}

bool Value::AsBool() const {
    if (auto value = std::get_if<bool>(&data))
        return *value;
    // Text "True" gives true, but text "1" reads as a number and so throws, as a number itself
    // does.
    if (auto text = std::get_if<std::string>(&data)) {
        auto read = FromText(*text);
        if (read.IsBool())
            return read.AsBool();
    }
    throw ExpressionError(fmt::format("'{}' is not a boolean", AsText()));
}

double Value::AsNumber() const {
    if (auto value = std::get_if<double>(&data))
        return *value;
    if (auto text = std::get_if<std::string>(&data))
        if (auto number = readNumber(*text))
            return *number;
    throw ExpressionError(fmt::format("'{}' is not a number", AsText()));
}

std::string Value::AsText() const {
    if (auto value = std::get_if<bool>(&data))
        return *value ? "true" : "false";
    if (auto value = std::get_if<double>(&data)) {
        // 3.0 prints as "3" and 2.5 as "2.5". The bound keeps the cast within the range of long
        // long.
        if (std::isfinite(*value) && std::trunc(*value) == *value && std::fabs(*value) < 1e15)
            return fmt::format("{}", static_cast<long long>(*value));
        return fmt::format("{}", *value);
    }
    return std::get<std::string>(data);
}

bool operator==(const Value& a, const Value& b) {
    if (a.GetKind() == b.GetKind())
        return a.data == b.data;
    // Mixed kinds compare by their printed form: number 3 equals text "3" but not "3.0". A boolean
    // never equals a number.
    if (a.IsText() || b.IsText())
        return a.AsText() == b.AsText();
    return false;
}

} // namespace novel
