/*
 * Turns marked-up UTF-8 text into a flat list of characters, each carrying its complete style,
 * plus a list of link ranges. The parser walks the decoded text once: a tag it accepts changes the
 * current style or adds a character, and anything else is added as text in the style then in
 * force. Nested styles are kept on stacks or as depth counts, so a closing tag returns to what
 * surrounded it. The small parse functions return nothing on bad input, which leaves the whole tag
 * visible in the text.
 */
#include "engine/text/RichText.h"

#include "engine/text/Unicode.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace engine {

// Percent is taken of the width and em of the font size: 50% of a width of 400 is 200, and 2em at
// size 30 is 60.
float Length::Resolve(float width, float fontSize) const {
    switch (unit) {
    case Unit::Units: return value;
    case Unit::Percent: return width * value / 100;
    case Unit::Em: return fontSize * value;
    }
    return value;
}

// Parsed characters point straight at entries of this map. Adding presets leaves those pointers
// valid, but erasing one that a text uses does not.
std::map<std::string, Gradient, std::less<>>& GradientPresets() {
    static std::map<std::string, Gradient, std::less<>> presets;
    return presets;
}

namespace {

// Works byte by byte, so the result is as long as the plain encoding of the same text; tag()
// relies on this to use one '=' position for both.
std::string lower(std::u32string_view text) {
    std::string result = EncodeUtf8(text);
    std::ranges::transform(result, result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

// The whole text has to be a finite number: "12.5" passes, "12a" and an empty text do not. A
// leading plus is removed first because from_chars doesn't accept one.
std::optional<float> parseNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<Length> parseLength(std::string_view text) {
    // Removes the suffix from `text` when it matches, so only the number is left for parseNumber:
    // "1.5em" becomes 1.5 with the unit Em.
    auto ends = [&](std::string_view suffix) {
        if (!text.ends_with(suffix))
            return false;
        text.remove_suffix(suffix.size());
        return true;
    };
    Length length;
    if (ends("%"))
        length.unit = Length::Unit::Percent;
    else if (ends("em"))
        length.unit = Length::Unit::Em;
    else
        ends("px");
    auto value = parseNumber(text);
    if (!value)
        return std::nullopt;
    length.value = *value;
    return length;
}

std::optional<Color32> parseColor(std::string_view text) {
    static const std::map<std::string_view, Color32> names{
        {"black", {0, 0, 0, 255}},      {"white", {255, 255, 255, 255}}, {"red", {255, 0, 0, 255}},
        {"green", {0, 255, 0, 255}},    {"blue", {0, 0, 255, 255}},      {"yellow", {255, 255, 0, 255}},
        {"orange", {255, 128, 0, 255}}, {"purple", {160, 32, 240, 255}}};
    if (auto named = names.find(text); named != names.end())
        return named->second;
    if (text.empty() || text.front() != '#')
        return std::nullopt;
    text.remove_prefix(1);
    std::string digits;
    // Short forms double each digit, and a missing alpha becomes ff: "#f80" grows to ff8800 and
    // then ff8800ff, which is 255, 136, 0, 255.
    if (text.size() == 3 || text.size() == 4)
        for (char c : text)
            digits += {c, c};
    else if (text.size() == 6 || text.size() == 8)
        digits = text;
    else
        return std::nullopt;
    if (digits.size() == 6)
        digits += "ff";
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc{} || end != digits.data() + digits.size())
        return std::nullopt;
    return Color32{value >> 24, (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF};
}

// Good for one Run, which moves the result out. It keeps a reference to the settings, so they have
// to outlive it.
class MarkupParser {
public:
    MarkupParser(const MarkupSettings& settings) : settings(settings) {
        // The bottom entries are the label's own style. pop() leaves them in place, so back() on
        // these three stacks is valid at any time.
        sizes.push_back(clampSize(settings.size));
        colors.push_back(settings.color);
        aligns.push_back(settings.align);
    }

    RichText Run(std::u32string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == U'<' && settings.richText) {
                // When the tag is refused, only the '<' becomes text and the scan resumes right
                // after it. In "a < b <b>c" the first try reads " b <b" and fails, yet the later
                // "<b>" is still found.
                auto close = text.find(U'>', i + 1);
                if (close != std::u32string_view::npos &&
                    tag(lower(text.substr(i + 1, close - i - 1)), EncodeUtf8(text.substr(i + 1, close - i - 1)))) {
                    i = close;
                    continue;
                }
            }
            if (text[i] != U'\r')
                add(text[i]);
        }
        // Links left open run to the end of the text; without this their count would stay 0.
        while (!links.empty())
            endLink();
        return std::move(result);
    }

private:
    // The ceiling is four times the label's size but at least 128: size 20 allows up to 128, size
    // 40 up to 160.
    float clampSize(float size) const {
        float ceiling = std::max(settings.size * 4, 128.0f);
        return std::clamp(size, 1.0f, ceiling);
    }

    void add(char32_t code, int sprite = -1) {
        RichCharacter c;
        c.code = code;
        c.size = sizes.back();
        c.bold = boldDepth > 0 || settings.bold;
        c.color = colors.back();
        c.color.a = static_cast<std::uint8_t>(c.color.a * settings.color.a / 255);
        c.gradient = gradients.empty() ? nullptr : gradients.back();
        c.rainbow = rainbowDepth > 0;
        c.link = links.empty() ? -1 : links.back();
        c.sprite = sprite;
        c.align = aligns.back();
        c.indent = indent;
        c.lineIndent = lineIndent;
        result.characters.push_back(c);
    }

    template <typename T>
    static bool pop(std::vector<T>& stack, std::size_t keep = 1) {
        // Answers true even with nothing to remove, so a stray closing tag disappears instead of
        // showing up as text.
        if (stack.size() > keep)
            stack.pop_back();
        return true;
    }

    // With a link opened after 5 characters and closed after 9, first is 5 and count is 4. An
    // outer link's count includes the characters of links nested in it, though those characters
    // carry the inner index.
    void endLink() {
        auto& link = result.links[static_cast<std::size_t>(links.back())];
        link.count = result.characters.size() - link.first;
        links.pop_back();
    }

    /// Applies one tag; false leaves it in the text.
    bool tag(const std::string& name, const std::string& original) {
        auto equals = name.find('=');
        std::string_view key = std::string_view(name).substr(0, equals);
        std::string_view value =
            equals == std::string::npos ? std::string_view{} : unquote(std::string_view(name).substr(equals + 1));
        // Link names and gradient names keep their case, so they are read from the original text
        // rather than the lowered one.
        std::string_view originalValue =
            equals == std::string::npos ? std::string_view{} : unquote(std::string_view(original).substr(equals + 1));

        if (name == "br" || name == "br/") {
            add(U'\n');
            return true;
        }
        if (name == "b")
            return ++boldDepth, true;
        // Stopping at 0 keeps a surplus closing tag from cancelling the next opening one.
        if (name == "/b")
            return boldDepth = std::max(0, boldDepth - 1), true;
        if (name == "rainb")
            return ++rainbowDepth, true;
        if (name == "/rainb")
            return rainbowDepth = std::max(0, rainbowDepth - 1), true;
        if (name == "/size")
            return pop(sizes);
        if (name == "/color")
            return pop(colors);
        if (name == "/gradient")
            return pop(gradients, 0);
        if (name == "/align")
            return pop(aligns);
        // Indents have no stack: closing one drops it altogether, even if another was set before
        // it.
        if (name == "/indent")
            return indent = {}, true;
        if (name == "/line-indent")
            return lineIndent = {}, true;
        if (name == "/link") {
            if (!links.empty())
                endLink();
            return true;
        }
        // Tags without a value were all handled above; from here on an empty value, as in "size=",
        // leaves the tag in the text.
        if (value.empty())
            return false;

        if (key == "size") {
            auto length = parseLength(value);
            if (!length)
                return false;
            // Percent and em refer to the label's size, whatever the nesting, while a signed
            // number adds to the current size. With a label at 30 and a current size of 40, "50%"
            // gives 15 and "+5" gives 45.
            float current = sizes.back();
            float size = length->value;
            if (length->unit == Length::Unit::Percent)
                size = settings.size * length->value / 100;
            else if (length->unit == Length::Unit::Em)
                size = settings.size * length->value;
            else if (value.front() == '+' || value.front() == '-')
                size = current + length->value;
            sizes.push_back(clampSize(size));
            return true;
        }
        if (key == "color") {
            auto color = parseColor(value);
            if (!color)
                return false;
            colors.push_back(*color);
            return true;
        }
        if (key == "gradient") {
            auto& presets = GradientPresets();
            auto found = presets.find(originalValue);
            // An unknown name pushes null, which draws without a gradient inside an outer one and
            // gives the closing tag an entry of its own to pop.
            gradients.push_back(found == presets.end() ? nullptr : &found->second);
            return true;
        }
        if (key == "sprite" || key == "sprite index") {
            auto number = parseNumber(value);
            if (!number)
                return false;
            // A number that is no valid index is swallowed without adding anything: with 10
            // sprites, 3 adds one, while 10 and 2.5 add none. Only a value that isn't a number
            // stays as text.
            if (*number >= 0 && *number < static_cast<float>(settings.spriteCount) && *number == std::floor(*number))
                add(U'\uFFFC', static_cast<int>(*number));
            return true;
        }
        if (key == "align") {
            static const std::map<std::string_view, TextAlign> aligned{{"left", TextAlign::Left},
                                                                       {"center", TextAlign::Center},
                                                                       {"right", TextAlign::Right},
                                                                       {"justified", TextAlign::Justified}};
            auto found = aligned.find(value);
            if (found == aligned.end())
                return false;
            aligns.push_back(found->second);
            return true;
        }
        if (key == "indent" || key == "line-indent") {
            auto length = parseLength(value);
            if (!length)
                return false;
            // An indent beyond the label's width only pushes the text off it.
            float limit = length->unit == Length::Unit::Percent ? 100.0f
                          : length->unit == Length::Unit::Em    ? 10.0f
                                                                : 2000.0f;
            length->value = std::clamp(length->value, 0.0f, limit);
            (key == "indent" ? indent : lineIndent) = *length;
            return true;
        }
        if (key == "link") {
            // The stack holds indices, not pointers, because the list of links may move in memory
            // as it grows.
            links.push_back(static_cast<int>(result.links.size()));
            result.links.push_back({std::string(originalValue), result.characters.size(), 0});
            return true;
        }
        return false;
    }

    const MarkupSettings& settings;
    RichText result;
    std::vector<float> sizes;
    std::vector<Color32> colors;
    std::vector<const Gradient*> gradients;
    std::vector<TextAlign> aligns;
    std::vector<int> links;
    Length indent;
    Length lineIndent;
    int boldDepth = 0;
    int rainbowDepth = 0;
};

} // namespace

RichText ParseRichText(std::string_view text, const MarkupSettings& settings) {
    return MarkupParser(settings).Run(DecodeUtf8(text));
}

} // namespace engine
