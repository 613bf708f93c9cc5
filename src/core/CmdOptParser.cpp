/*
 * Turns an option string into commands with arguments and bare flags, in one pass made by the
 * constructor; the query methods then only read the result. Top-level line breaks first become
 * ";", then the text is cut into groups, each group into a name and arguments or into flags, and
 * arguments are unquoted last. `QuoteScanner` decides at each stage which separators count, so
 * quotes and backslashes must stay in the text until the final step.
 */
#include "core/CmdOptParser.h"

#include "core/StringExtension.h"

#include <algorithm>

namespace {

/// Walks a text keeping track of quotes and backslash escapes, and tells which characters stand at top level.
class QuoteScanner {
public:
    /// Whether `c`, the next character, is outside quotes and not escaped; it then updates the state.
    bool AtTopLevel(char c) {
        // The scanner sees one character at a time, so callers must pass each character once and
        // in order. A character after a backslash is never top level, whatever it is, and cannot
        // open or close a quote.
        if (escaped) {
            escaped = false;
            return false;
        }
        if (c == '\\') {
            escaped = true;
            return false;
        }
        // The other kind of quote is plain text inside a quoted part: in "it's" the apostrophe
        // opens nothing.
        if (c == '"' && !inSingle) {
            inDouble = !inDouble;
            return false;
        }
        if (c == '\'' && !inDouble) {
            inSingle = !inSingle;
            return false;
        }
        return !inDouble && !inSingle;
    }

private:
    bool inDouble = false;
    bool inSingle = false;
    bool escaped = false;
};

// The pieces are views into `text`, which must outlive them. Blank pieces are dropped and the rest
// trimmed, so "a, ,b" gives "a" and "b".
std::vector<std::string_view> SplitTopLevel(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    QuoteScanner scanner;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (scanner.AtTopLevel(text[i]) && text[i] == separator) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    pieces.push_back(text.substr(start));
    std::erase_if(pieces, StringExtension::IsBlank);
    for (auto& piece : pieces)
        piece = StringExtension::TrimUnicode(piece);
    return pieces;
}

// Line breaks inside quotes or after a backslash stay as they are, so a quoted argument can span
// lines.
std::string JoinLineBreaksAsGroups(std::string_view text) {
    std::string joined;
    QuoteScanner scanner;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool top = scanner.AtTopLevel(text[i]);
        if (top && text[i] == '\n') {
            joined += ';';
        } else if (top && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            joined += ';';
            // Consumes the "\n" of a "\r\n" pair, so the pair yields one ";" while the scanner
            // still sees every character.
            scanner.AtTopLevel(text[++i]);
        } else {
            joined += text[i];
        }
    }
    return joined;
}

// Escapes are resolved only between matching outer quotes; an unquoted argument keeps its
// backslashes.
std::string Unquote(std::string_view argument) {
    argument = StringExtension::TrimUnicode(argument);
    const bool quoted = argument.size() >= 2 && (argument.front() == '"' || argument.front() == '\'') &&
                        argument.back() == argument.front();
    if (!quoted)
        return std::string(argument);
    const std::string_view inner = argument.substr(1, argument.size() - 2);
    std::string value;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        // A backslash that ends the inner text has nothing to escape and is kept.
        if (inner[i] != '\\' || i + 1 == inner.size()) {
            value += inner[i];
            continue;
        }
        switch (const char next = inner[i + 1]) {
        case 'n': value += '\n'; break;
        case 'r': value += '\r'; break;
        case 't': value += '\t'; break;
        case '\\':
        case ',':
        case ':':
        case ';':
        case '"':
        case '\'': value += next; break;
        default:
            // An unknown escape keeps both characters, so "\d" inside quotes stays "\d".
            value += '\\';
            value += next;
            break;
        }
        // Skips the escaped character, which the switch has already handled.
        ++i;
    }
    return value;
}

} // namespace

CmdOptParser::CmdOptParser(std::string_view input) : originalInput(input) {
    if (StringExtension::IsBlank(input))
        return;
    // The groups below are views into this string, so it has to live until the loop ends.
    const std::string text = JoinLineBreaksAsGroups(input);
    for (const std::string_view group : SplitTopLevel(text, ';')) {
        // Only the first top-level colon divides a group: "voice:a:b" is the command "voice" with
        // the single argument "a:b".
        QuoteScanner scanner;
        std::size_t colon = std::string_view::npos;
        for (std::size_t i = 0; i < group.size() && colon == std::string_view::npos; ++i)
            if (scanner.AtTopLevel(group[i]) && group[i] == ':')
                colon = i;
        if (colon == std::string_view::npos) {
            for (const std::string_view flag : SplitTopLevel(group, ','))
                options.emplace_back(flag);
            continue;
        }
        // Groups arrive trimmed, so a colon at index 0 means no name was given: ":2.5" stores
        // "2.5" under the default key.
        const std::string name = colon == 0 ? std::string(DEFAULT_COMMAND_KEY)
                                            : std::string(StringExtension::TrimUnicode(group.substr(0, colon)));
        std::vector<std::string> arguments;
        for (const std::string_view piece : SplitTopLevel(group.substr(colon + 1), ','))
            if (std::string argument = Unquote(piece); !argument.empty())
                arguments.push_back(std::move(argument));
        // A repeated command adds to its earlier arguments: "a:1;a:2" gives "a" the list 1, 2. A
        // command without arguments, such as "a:", is still stored, with an empty list.
        if (const auto found = commands.find(name); found != commands.end())
            found->second.insert(found->second.end(), arguments.begin(), arguments.end());
        else
            commands.insert_or_assign(name, std::move(arguments));
    }
}

bool CmdOptParser::TryGetOpt(std::string_view opt) const {
    return !opt.empty() && std::find(options.begin(), options.end(), opt) != options.end();
}

std::optional<std::string> CmdOptParser::TryGetCmdWithArg(std::string_view cmd) const {
    const auto found = commands.find(std::string(cmd));
    // An absent command and one without arguments look the same here; `TryGetCmdWithArgList` tells
    // them apart.
    if (found == commands.end() || found->second.empty())
        return std::nullopt;
    return found->second.front();
}

std::optional<std::vector<std::string>> CmdOptParser::TryGetCmdWithArgList(std::string_view cmd) const {
    const auto found = commands.find(std::string(cmd));
    if (found == commands.end())
        return std::nullopt;
    return found->second;
}

std::vector<std::string> CmdOptParser::GetAllCommands() const {
    std::vector<std::string> names;
    for (const auto& [name, arguments] : commands)
        names.push_back(name);
    return names;
}

std::string CmdOptParser::ToString() const {
    if (!HasAny())
        return "(empty)";
    std::vector<std::string> lines;
    if (!commands.empty()) {
        lines.emplace_back("Commands:");
        for (const auto& [name, arguments] : commands) {
            // Empty arguments were dropped in parsing, so `joined` is empty only before the first
            // one, which makes it a sound test for the comma.
            std::string joined;
            for (const auto& argument : arguments)
                joined += (joined.empty() ? "" : ",") + argument;
            lines.push_back("  " + name + ": " + (arguments.empty() ? "(no args)" : joined));
        }
    }
    if (!options.empty()) {
        lines.emplace_back("Options:");
        std::string joined;
        for (const auto& option : options)
            joined += (joined.empty() ? "" : ", ") + option;
        lines.push_back("  " + joined);
    }
    std::string text;
    for (const auto& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}
