/*
 * Cuts a text into lines and each line into words and `name=value` options, and reports bad input
 * as an `AssetError` with the file and line number. `ForEachWordLine` builds a `WordLine` per line
 * and hands it to the reader, which takes words by index and options by name. Taking an option
 * removes it, so `Finish` sees just those left over. The lines hold views into the caller's text
 * and file name, which must outlive them.
 */
#pragma once

#include "engine/Color.h"
#include "engine/Errors.h"

#include <fmt/format.h>
#include <glm/vec2.hpp>

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// One line of a small text format of ours, cut at spaces, with its `name=value` options apart from its words.
class WordLine {
public:
    WordLine(std::string_view text, std::string_view file, int number) : file(file), number(number), text(text) {
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t start = text.find_first_not_of(" \t\r", at);
            if (start == std::string_view::npos)
                break;
            std::size_t end = text.find_first_of(" \t\r", start);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view word = text.substr(start, end - start);
            // A token with '=' is an option unless it comes first: `move x=3 fast` gives the words
            // `move` and `fast`, the option `x` with the value `3`, and the starts 0, 5 and 9. The
            // first '=' splits it, so `a=b=c` is `a` with the value `b=c`.
            if (auto equals = word.find('='); equals != std::string_view::npos && !words.empty())
                options.emplace_back(word.substr(0, equals), word.substr(equals + 1));
            else
                words.push_back(word);
            starts.push_back(start);
            at = end;
        }
    }

    bool IsEmpty() const { return words.empty() || words[0].starts_with('#'); }
    std::string_view Word(std::size_t index) const {
        // The message quotes `words[0]`, so the line needs at least one word; `ForEachWordLine`
        // passes on only such lines.
        if (index >= words.size())
            Fail(fmt::format("'{}' needs {} words", words[0], index + 1));
        return words[index];
    }
    std::size_t WordCount() const { return words.size(); }
    /// What follows the first `count` words, as written.
    std::string_view Rest(std::size_t count) const {
        // `starts` counts options too: for `say x=3 hi`, `Rest(1)` is `x=3 hi`.
        return count < starts.size() ? text.substr(starts[count]) : std::string_view{};
    }

    std::optional<std::string_view> Option(std::string_view name) {
        auto found = std::ranges::find(options, name, &std::pair<std::string_view, std::string_view>::first);
        if (found == options.end())
            return std::nullopt;
        std::string_view value = found->second;
        // A name given twice yields its values one call at a time, in line order; one left over
        // fails `Finish`.
        options.erase(found);
        return value;
    }
    float Number(std::string_view name, float fallback) {
        auto value = Option(name);
        return value ? ToNumber(*value) : fallback;
    }
    /// Every option not yet asked for, in line order; none is left to fail `Finish`.
    std::vector<std::pair<std::string, std::string>> TakeOptions() {
        std::vector<std::pair<std::string, std::string>> taken;
        for (auto [name, value] : options)
            taken.emplace_back(name, value);
        options.clear();
        return taken;
    }
    /// Fails on an option nobody asked for, so a misspelt one is not silently dropped.
    void Finish() const {
        if (!options.empty())
            Fail(fmt::format("unknown option '{}'", options.front().first));
    }

    float ToNumber(std::string_view value) const {
        float result = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
        // `from_chars` stops at the first character it cannot use, so the end must match too:
        // `12px` fails, as does an empty value.
        if (error != std::errc{} || end != value.data() + value.size())
            Fail(fmt::format("'{}' is not a number", value));
        return result;
    }
    /// `count` numbers apart by commas: "0,0,64,64".
    std::vector<float> ToNumbers(std::string_view value, std::size_t count) const {
        std::vector<float> numbers;
        std::size_t at = 0;
        while (numbers.size() + 1 < count) {
            auto comma = value.find(',', at);
            if (comma == std::string_view::npos)
                Fail(fmt::format("'{}' is not {} numbers apart by commas", value, count));
            numbers.push_back(ToNumber(value.substr(at, comma - at)));
            at = comma + 1;
        }
        // The last number takes all the rest, so a surplus one fails: for `1,2,3` with a count of
        // 2 the rest is `2,3`, which is not a number.
        numbers.push_back(ToNumber(value.substr(at)));
        return numbers;
    }
    glm::vec2 ToPair(std::string_view value) const {
        auto numbers = ToNumbers(value, 2);
        return {numbers[0], numbers[1]};
    }
    Color ToColor(std::string_view value) const {
        auto color = Color::FromHex(value);
        if (!color)
            Fail(fmt::format("'{}' is not a colour '#RRGGBB' or '#RRGGBBAA'", value));
        return *color;
    }

    [[noreturn]] void Fail(const std::string& message) const {
        throw AssetError(fmt::format("{}:{}: {}", file, number, message));
    }

private:
    std::string_view file;
    int number;
    std::string_view text;
    std::vector<std::string_view> words;
    std::vector<std::size_t> starts;
    std::vector<std::pair<std::string_view, std::string_view>> options;
};

/// Hands `read` each line of `text` that is not blank or a `#` comment, then fails on any option it left unread.
inline void ForEachWordLine(std::string_view text, std::string_view file, const std::function<void(WordLine&)>& read) {
    int number = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        // On the last line `find` gives npos, which `min` turns into the text's size; `at` then
        // passes it and the loop ends. Blank lines are numbered too, so errors point at the right
        // line.
        std::size_t end = std::min(text.find('\n', at), text.size());
        WordLine line(text.substr(at, end - at), file, ++number);
        if (!line.IsEmpty()) {
            read(line);
            line.Finish();
        }
        at = end + 1;
    }
}

} // namespace engine
