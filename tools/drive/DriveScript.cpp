/*
 * Turns the text of a play into one flat list of steps. A recursive reader takes the text line by
 * line, sends each command line to ParseStep and follows each include through the caller's reader,
 * appending to a single vector so that steps end up in playing order. A table of verb shapes
 * decides whether the rest of a line is free text or a fixed number of words. Faults surface as
 * ScriptError, with the file and line put in front, and end the whole parse.
 */
#include "DriveScript.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace drive {
namespace {

// How ParseStep reads what follows a verb. With takesText set, the other two fields are not looked
// at; otherwise the targets come first and the amount is the last word.
struct VerbShape {
    Verb verb;
    int targets;
    bool takesText;
    bool takesAmount;
};

const std::unordered_map<std::string, VerbShape>& Verbs() {
    static const std::unordered_map<std::string, VerbShape> verbs{
        {"tap", {Verb::Tap, 1, false, false}},      {"until", {Verb::Until, 1, false, false}},
        {"gone", {Verb::Gone, 1, false, false}},    {"advance", {Verb::Advance, 1, false, false}},
        {"drag", {Verb::Drag, 2, false, false}},    {"hold", {Verb::Hold, 1, false, true}},
        {"type", {Verb::Type, 0, true, false}},     {"key", {Verb::Key, 0, true, false}},
        {"wait", {Verb::Wait, 0, false, true}},     {"clock", {Verb::Clock, 0, false, true}},
        {"tree", {Verb::Tree, 0, false, false}},    {"shot", {Verb::Shot, 0, true, false}},
        {"window", {Verb::Window, 0, true, false}}, {"console", {Verb::Console, 0, true, false}},
        {"monkey", {Verb::Monkey, 0, false, true}},
    };
    return verbs;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    // A blank line has no first character to keep, and substr would throw on npos. Trimming '\r'
    // lets files with Windows line ends parse, since getline leaves it on.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

/// Splits the words of a line; a word in double quotes may hold spaces and `\"`.
std::vector<Target> SplitWords(const std::string& text) {
    std::vector<Target> words;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == '\t') {
            ++at;
            continue;
        }
        Target word;
        if (text[at] == '"') {
            word.isText = true;
            ++at;
            bool closed = false;
            while (at < text.size()) {
                const char c = text[at++];
                // A backslash takes the next character as it is: `\"` gives a quote, `\\` one
                // backslash, and `\n` just the letter n.
                if (c == '\\' && at < text.size()) {
                    word.name += text[at++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word.name += c;
                }
            }
            if (!closed)
                throw ScriptError("a quoted text is not closed");
        } else {
            // Quotes count only at the start of a word, so `a"b` stays one plain word with its
            // quote.
            const auto end = text.find_first_of(" \t", at);
            word.name = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? text.size() : end;
        }
        words.push_back(std::move(word));
    }
    return words;
}

double ParseAmount(const std::string& word) {
    std::string digits = word;
    // from_chars accepts a minus but no plus, so one leading plus is dropped first: "+1.5" gives
    // 1.5. "5s" fails because reading stops before the end.
    if (!digits.empty() && digits.front() == '+')
        digits.erase(0, 1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty() || value < 0)
        throw ScriptError("'" + word + "' is not a number of seconds or a count");
    return value;
}

Step ParseStep(const std::string& body) {
    const auto space = body.find_first_of(" \t");
    const std::string word = body.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : Trim(body.substr(space));
    const auto found = Verbs().find(word);
    if (found == Verbs().end())
        throw ScriptError("no command '" + word + "'");
    const VerbShape& shape = found->second;
    Step step;
    step.verb = shape.verb;

    if (shape.takesText) {
        // The whole rest is the text; quotes around all of it are dropped.
        auto words = SplitWords(rest);
        // `type "a b"` yields a b without quotes, while `console say "a b"` splits into two words
        // and so keeps its text untouched, quotes included.
        step.text = words.size() == 1 && words[0].isText ? words[0].name : rest;
        if (step.text.empty() && shape.verb != Verb::Type)
            throw ScriptError("'" + word + "' needs a text");
        // Checked here so that a bad size fails while parsing; the driver later unwraps the same
        // result without a check.
        if (shape.verb == Verb::Window && !ParseWindowSize(step.text))
            throw ScriptError("'" + step.text + "' is not a window size such as 1600x720");
        return step;
    }
    auto words = SplitWords(rest);
    // `hold Button 1.5` needs 1 + 1 = 2 words, `drag A B` needs 2 and `tree` none. A quoted name
    // with spaces counts as one word.
    const std::size_t wanted = static_cast<std::size_t>(shape.targets) + (shape.takesAmount ? 1 : 0);
    if (words.size() != wanted)
        throw ScriptError("'" + word + "' takes " + std::to_string(wanted) + (wanted == 1 ? " word" : " words"));
    if (shape.takesAmount) {
        step.amount = ParseAmount(words.back().name);
        words.pop_back();
    }
    step.targets = std::move(words);
    return step;
}

void ParseInto(std::vector<Step>& steps, const std::string& text, const std::filesystem::path& file,
               const IncludeReader& read, std::vector<std::filesystem::path>& open) {
    // `open` holds the chain of files being read, outermost first, and each call removes its own
    // entry at the end. A file may therefore be included twice in sequence, but not from within
    // itself.
    open.push_back(file);
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        const std::string body = Trim(raw);
        if (body.empty() || body.front() == '#')
            continue;
        const std::string where = file.filename().string() + ":" + std::to_string(number) + ": ";
        if (body.starts_with("include ") || body == "include") {
            const std::string name = Trim(body.substr(7));
            if (name.empty())
                throw ScriptError(where + "'include' needs a file");
            // Normalising makes "a/../b.play" and "b.play" the same path, which the comparison
            // below depends on.
            const auto path = (file.parent_path() / name).lexically_normal();
            for (const auto& opened : open)
                if (opened == path)
                    throw ScriptError(where + name + " includes itself");
            const auto included = read(path);
            if (!included)
                throw ScriptError(where + "no file " + name);
            ParseInto(steps, *included, path, read, open);
            continue;
        }
        // Only ParseStep is covered. Errors from a nested include already carry their own place
        // and would otherwise get a second prefix.
        try {
            Step step = ParseStep(body);
            step.file = file.filename().string();
            step.line = number;
            step.source = body;
            steps.push_back(std::move(step));
        } catch (const ScriptError& error) {
            throw ScriptError(where + error.what());
        }
    }
    open.pop_back();
}

} // namespace

std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    const auto cross = text.find('x');
    if (cross == std::string::npos)
        return std::nullopt;
    // Reads the characters from `from` up to `to`, which must all be used. "1600x720" splits into
    // 0–4 and 5–8; in "1600x720x2" the height stops at the second x and is refused.
    auto side = [&](std::size_t from, std::size_t to) -> std::optional<int> {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data() + from, text.data() + to, value);
        if (error != std::errc{} || end != text.data() + to || from == to || value < 1 || value > 8192)
            return std::nullopt;
        return value;
    };
    const auto width = side(0, cross);
    const auto height = side(cross + 1, text.size());
    if (!width || !height)
        return std::nullopt;
    return WindowSize{*width, *height};
}

std::string Step::Where() const {
    return file + ":" + std::to_string(line) + ": " + source;
}

std::vector<Step> ParseScript(const std::string& text, const std::filesystem::path& file, const IncludeReader& read) {
    std::vector<Step> steps;
    std::vector<std::filesystem::path> open;
    // The outermost path is normalised like the included ones, so an include leading back to it is
    // recognised.
    ParseInto(steps, text, file.lexically_normal(), read, open);
    return steps;
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    // An empty file inserts nothing and still comes back as an empty string; only a file that
    // can't be opened is absent.
    text << in.rdbuf();
    return text.str();
}

} // namespace drive
