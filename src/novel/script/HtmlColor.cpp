/*
 * Turns a color name or a `#` hex code into four channels from 0 to 1. Names are looked up in a
 * table of hex codes and go through the same parsing as written codes; anything unrecognized gives
 * nullopt.
 */
#include "novel/script/HtmlColor.h"

#include "novel/script/Command.h"

#include <array>
#include <utility>

namespace novel {

namespace {

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// Names must be lower case, since the lookup lower-cases its input. Each value starts with `#`,
// which ends the recursion in ParseHtmlColor after one step.
constexpr std::array<std::pair<std::string_view, std::string_view>, 23> namedColors{{
    {"red", "#FF0000FF"},       {"cyan", "#00FFFFFF"},   {"blue", "#0000FFFF"},    {"darkblue", "#0000A0FF"},
    {"lightblue", "#ADD8E6FF"}, {"purple", "#800080FF"}, {"yellow", "#FFFF00FF"},  {"lime", "#00FF00FF"},
    {"fuchsia", "#FF00FFFF"},   {"white", "#FFFFFFFF"},  {"silver", "#C0C0C0FF"},  {"grey", "#808080FF"},
    {"gray", "#808080FF"},      {"black", "#000000FF"},  {"orange", "#FFA500FF"},  {"brown", "#A52A2AFF"},
    {"maroon", "#800000FF"},    {"green", "#008000FF"},  {"olive", "#808000FF"},   {"navy", "#000080FF"},
    {"teal", "#008080FF"},      {"aqua", "#00FFFFFF"},   {"magenta", "#FF00FFFF"},
}};

} // namespace

std::optional<engine::Color> ParseHtmlColor(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    if (text.front() != '#') {
        auto lower = ToLowerAscii(text);
        for (auto [name, hex] : namedColors)
            if (name == lower)
                return ParseHtmlColor(hex);
        return std::nullopt;
    }
    auto digits = text.substr(1);
    // Codes of three or six digits leave the fourth channel, alpha, at 1, so the color is opaque.
    std::array<float, 4> channels{1, 1, 1, 1};
    const bool shortForm = digits.size() == 3 || digits.size() == 4;
    if (!shortForm && digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    const std::size_t width = shortForm ? 1 : 2;
    // For "#F80" the width is 1: F is 15, and 15 * 17 = 255 gives 1.0, while 8 * 17 = 136 gives
    // about 0.53.
    for (std::size_t channel = 0; channel * width < digits.size(); ++channel) {
        int value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            auto digit = hexDigit(digits[channel * width + i]);
            if (!digit)
                return std::nullopt;
            value = value * 16 + *digit;
        }
        // "#F80" is "#FF8800".
        channels[channel] = static_cast<float>(shortForm ? value * 17 : value) / 255.f;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace novel
