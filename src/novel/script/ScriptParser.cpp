/*
 * Reads script text line by line and builds the commands each line stands for. ParseText splits
 * the text and hands each line to parseLine, which picks the kind by the first character that is
 * not blank; command lines and inline commands both go through MakeCommand, while the pieces of a
 * text line become commands made in code. Helpers report a problem by throwing, and ParseText
 * turns that into an error for the one line and reads on. The script name is held in the parser
 * during a parse, so one parser can't work on two texts at the same time. FindBrokenJumps runs
 * afterwards, over scripts already parsed.
 */
#include "novel/script/ScriptParser.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <set>

namespace novel {

namespace {

constexpr std::string_view fullWidthColon = "\xEF\xBC\x9A"; // "：", which the avatar tool writes

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (isSpace(text.front()) || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (isSpace(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The lambda takes unsigned char because std::isalnum is undefined for negative values, which
// bytes beyond ASCII have where char is signed.
bool isIdentifier(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

/// Removes the quotes around a value; inside them \" stands for a quote and \\ for a backslash.
std::string unquote(std::string_view text) {
    // A text without quotes at both ends comes back as written, backslashes included. The size
    // test keeps a lone quote from counting as both ends.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return std::string(text);
    std::string value;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        // The bound i + 2 leaves the closing quote out of any escape. `"a\"b"` gives `a"b`; a
        // backslash before another character is kept.
        if (text[i] == '\\' && i + 2 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\'))
            ++i;
        value += text[i];
    }
    return value;
}

/// Splits at spaces outside quotes and braces, keeping each token's text as written.
std::vector<std::string_view> splitTokens(std::string_view body) {
    // The tokens are views into `body`, so they last no longer than its text, and MakeCommand
    // relies on this to compute offsets. `x if:{a > 2}` gives `x` and `if:{a > 2}`.
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < body.size()) {
        while (i < body.size() && isSpace(body[i]))
            ++i;
        if (i == body.size())
            break;
        auto start = i;
        bool quoted = false;
        int braces = 0;
        for (; i < body.size(); ++i) {
            char c = body[i];
            if (quoted) {
                // Steps over the escaped character, so that \" does not end the quoted part.
                if (c == '\\' && i + 1 < body.size())
                    ++i;
                else if (c == '"')
                    quoted = false;
            } else if (c == '"') {
                quoted = true;
            } else if (c == '{') {
                ++braces;
            } else if (c == '}') {
                --braces;
            } else if (isSpace(c) && braces <= 0) {
                break;
            }
        }
        // The scan stops early just at a space outside quotes and braces, so these two tests can
        // hold only when the body has run out.
        if (quoted)
            throw ParameterError("unclosed quote");
        if (braces > 0)
            throw ParameterError("unclosed '{'");
        tokens.push_back(body.substr(start, i - start));
    }
    return tokens;
}

/// The identifier of a token written `id:value`, or none for a nameless value.
std::optional<std::string_view> identifierOf(std::string_view token) {
    // A quoted value is nameless even with a colon inside. Unquoted, `12:30` would be read as a
    // parameter called `12`, since digits count as identifier characters.
    if (token.starts_with('"'))
        return std::nullopt;
    auto colon = token.find(':');
    if (colon == std::string_view::npos || !isIdentifier(token.substr(0, colon)))
        return std::nullopt;
    return token.substr(0, colon);
}

} // namespace

std::string ParseError::What() const {
    return fmt::format("{}:{}: {}", script, line, message);
}

// The base is initialised before the member, so what() takes the first error's text before the
// vector is moved away.
ScriptParseError::ScriptParseError(std::vector<ParseError> errors)
    : std::runtime_error(errors.empty() ? std::string("script does not parse") : errors.front().What()),
      errors(std::move(errors)) {}

// The views point into `text`. A line end at the very end adds no empty line: "a\r\nb\n" gives "a"
// and "b", while "a\n\nb" gives three lines with an empty one between.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::shared_ptr<const Script> ScriptParser::ParseText(const std::string& name, std::string_view text,
                                                      ParseOptions options) {
    // addCommand reads this for the playback spots, so it must be set before the first line is
    // parsed.
    scriptName = name;
    std::vector<ParseError> errors;
    std::vector<ScriptLine> lines;
    std::set<std::string> labels;
    auto texts = SplitLines(text);
    // A UTF-8 byte order mark would otherwise hide the character that decides the kind of the
    // first line.
    if (texts.size() >= 1 && texts[0].starts_with("\xEF\xBB\xBF"))
        texts[0].remove_prefix(3);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ScriptLine line;
        line.index = static_cast<int>(i);
        line.text = std::string(texts[i]);
        try {
            parseLine(texts[i], line);
            if (line.kind == LineKind::Label && !labels.insert(line.label).second)
                throw ParameterError(fmt::format("label '{}' is defined twice", line.label));
        } catch (const std::exception& error) {
            // A text line may fail after some of its commands were added, so they are dropped. The
            // line itself stays as an empty one, which keeps each line's index equal to its place
            // in the vector.
            errors.push_back(ParseError{name, line.index + 1, error.what()});
            line.commands.clear();
            line.kind = LineKind::Empty;
        }
        lines.push_back(std::move(line));
    }
    if (!errors.empty()) {
        if (!options.errors)
            throw ScriptParseError(std::move(errors));
        // Appends rather than replaces, so a caller can gather the errors of several scripts in
        // one vector. The script is still returned, without the commands of the failed lines.
        options.errors->insert(options.errors->end(), errors.begin(), errors.end());
    }
    return std::make_shared<const Script>(name, std::move(lines), options.transient);
}

// A tab counts as one step of indent, like a space.
void ScriptParser::parseLine(std::string_view text, ScriptLine& line) {
    std::size_t indent = 0;
    while (indent < text.size() && isSpace(text[indent]))
        ++indent;
    line.indent = static_cast<int>(indent);
    auto body = trim(text);
    if (body.empty()) {
        line.kind = LineKind::Empty;
    } else if (body.starts_with(';')) {
        line.kind = LineKind::Comment;
    } else if (body.starts_with('#')) {
        line.kind = LineKind::Label;
        line.label = std::string(trim(body.substr(1)));
        if (line.label.empty())
            throw ParameterError("a label needs a name");
    } else if (body.starts_with('@')) {
        line.kind = LineKind::Command;
        body.remove_prefix(1);
        // find_first_of gives npos, the largest value, when no blank follows; min then takes the
        // whole body as the name. For `wait i` the name ends at 4 and the rest is ` i`.
        auto nameEnd = std::min(body.find_first_of(" \t"), body.size());
        if (nameEnd == 0)
            throw ParameterError("a command line needs a command name after '@'");
        addCommand(line, MakeCommand(body.substr(0, nameEnd), body.substr(nameEnd), line));
    } else {
        line.kind = LineKind::Generic;
        // Passed with its trailing blanks, unlike `body`, so that `a.b: ` with no text still has
        // the space that marks an author prefix.
        parseGenericLine(text.substr(indent), line);
    }
}

// The spot takes the count of commands before this one is appended, so the first on a line gets 0.
// The order of calls therefore fixes both the playback order and the spots.
void ScriptParser::addCommand(ScriptLine& line, std::unique_ptr<Command> command) {
    command->spot = PlaybackSpot{scriptName, line.index, static_cast<int>(line.commands.size())};
    command->indent = line.indent;
    line.commands.push_back(std::move(command));
}

std::unique_ptr<Command> ScriptParser::CreateCommand(std::string_view name) const {
    auto command = commands.Create(name);
    if (!command)
        throw ParameterError(fmt::format("unknown command '{}'", name));
    return command;
}

std::unique_ptr<Command> ScriptParser::MakeCommand(std::string_view name, std::string_view body,
                                                   const ScriptLine& line) {
    auto command = CreateCommand(name);
    auto tokens = splitTokens(body);
    std::set<ParameterBase*> given;
    // The nameless value runs up to the first `id:value`, so `@print Hello there` needs no quotes.
    std::size_t first = 0;
    while (first < tokens.size() && !identifierOf(tokens[first]))
        ++first;
    if (first > 0) {
        // The value is cut from `body` as one stretch rather than joined from tokens, which keeps
        // the spacing between words. With ` Hello there if:x`, the first two tokens are nameless
        // and the stretch runs from 1 to 12, giving `Hello there`.
        auto start = tokens.front().data() - body.data();
        auto end = tokens[first - 1].data() + tokens[first - 1].size() - body.data();
        SetParameter(*command, "", unquote(body.substr(start, end - start)));
        // The set holds parameters, not identifiers, so one already filled by the nameless value
        // can't be given again under a name.
        given.insert(command->FindParameter(""));
    }
    for (auto i = first; i < tokens.size(); ++i) {
        auto id = identifierOf(tokens[i]);
        if (!id)
            throw ParameterError(fmt::format("'{}' must come before the named parameters of '{}'", tokens[i], name));
        auto parameter = command->FindParameter(*id);
        if (!parameter)
            throw ParameterError(fmt::format("'{}' has no parameter '{}'", name, *id));
        if (!given.insert(parameter).second)
            throw ParameterError(fmt::format("parameter '{}' of '{}' is given twice", *id, name));
        // Skips the identifier and its colon: for `wait:false` that is 4 + 1 characters, leaving
        // `false`.
        SetParameter(*command, *id, unquote(tokens[i].substr(id->size() + 1)));
    }
    // Checked last because named parameters may come in any order. Commands built with
    // CreateCommand and SetParameter do not pass through this check.
    for (const auto& slot : command->Parameters())
        if (slot.required && !slot.parameter->HasValue())
            throw ParameterError(slot.alias.empty() ? fmt::format("'{}' needs a value", name)
                                                    : fmt::format("'{}' needs the parameter '{}'", name, slot.alias));
    return command;
}

// Adds the command and parameter to the message, since Assign knows neither. A value with
// expressions fails here when their syntax is bad; whether the result fits the type shows when it
// is evaluated.
void ScriptParser::SetParameter(Command& command, std::string_view alias, std::string value) {
    auto parameter = command.FindParameter(alias);
    if (!parameter)
        throw ParameterError(alias.empty() ? fmt::format("'{}' takes no nameless value", command.name)
                                           : fmt::format("'{}' has no parameter '{}'", command.name, alias));
    try {
        parameter->Assign(std::move(value));
    } catch (const ParameterError& error) {
        throw ParameterError(alias.empty() ? fmt::format("'{}': {}", command.name, error.what())
                                           : fmt::format("'{}' {}: {}", command.name, alias, error.what()));
    }
}

// `a.b: Hi` gives a `char` command with the value `a.b`, added ahead of the print. A prefix
// without an appearance adds nothing.
void ScriptParser::AddAppearanceChange(const AuthorPrefix& prefix, ScriptLine& line) {
    if (!prefix.appearance)
        return;
    auto change = CreateCommand("char");
    SetParameter(*change, "", prefix.authorId + "." + *prefix.appearance);
    SetParameter(*change, "wait", "false");
    change->fromAuthorPrefix = true;
    addCommand(line, std::move(change));
}

void ScriptParser::parseGenericLine(std::string_view text, ScriptLine& line) {
    std::optional<AuthorPrefix> prefix;
    // The colon must be followed by a space, so `12:30` at the start of a text is no prefix.
    // Whichever form of colon comes first is taken.
    auto colon = std::min(text.find(": "), text.find(std::string(fullWidthColon) + " "));
    if (colon != std::string_view::npos && colon > 0) {
        auto head = text.substr(0, colon);
        // A blank, bracket, brace or quote before the colon means ordinary text: `He said: no` has
        // no author.
        if (head.find_first_of(" \t[{\"") == std::string_view::npos) {
            auto dot = head.find('.');
            prefix = AuthorPrefix{std::string(head.substr(0, dot)), std::nullopt};
            if (dot != std::string_view::npos && dot + 1 < head.size())
                prefix->appearance = std::string(head.substr(dot + 1));
            // Removes the colon and its space: 2 bytes for the plain colon, 4 for the full-width
            // one, which takes 3 bytes in UTF-8.
            text.remove_prefix(colon + (text[colon] == ':' ? 2 : fullWidthColon.size() + 1));
        }
    }
    if (prefix)
        AddAppearanceChange(*prefix, line);

    bool printed = false;
    std::string literal;
    // Turns the text gathered so far into a print command. Pieces after the first set `reset` to
    // false, and each sets `waitInput` to false because the line ends with one wait of its own.
    // The text skips unquote, so quotes in it are kept.
    auto flushText = [&] {
        if (literal.empty())
            return;
        auto print = CreateCommand("print");
        SetParameter(*print, "", literal);
        if (prefix)
            SetParameter(*print, "author", prefix->authorId);
        if (printed)
            SetParameter(*print, "reset", "false");
        SetParameter(*print, "waitInput", "false");
        addCommand(line, std::move(print));
        printed = true;
        literal.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Just the two brackets lose their backslash here; other backslashes go on to the print
        // command.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '[' || text[i + 1] == ']')) {
            literal += text[++i];
            continue;
        }
        if (text[i] != '[') {
            literal += text[i];
            continue;
        }
        auto close = text.find(']', i);
        if (close == std::string_view::npos)
            throw ParameterError("unclosed '[' in text");
        // Text before the bracket must become a command first, to keep the written order. `Hi [x]
        // there` gives a print of `Hi `, the command `x`, then a print of ` there`.
        flushText();
        auto inner = trim(text.substr(i + 1, close - i - 1));
        auto nameEnd = std::min(inner.find_first_of(" \t"), inner.size());
        if (nameEnd == 0)
            throw ParameterError("an inline command needs a name");
        addCommand(line, MakeCommand(inner.substr(0, nameEnd), inner.substr(nameEnd), line));
        i = close;
    }
    flushText();
    // A line that printed nothing, such as one with just inline commands, gets no wait.
    if (printed)
        addCommand(line, MakeCommand("wait", "i", line));
}

std::vector<ParseError> FindBrokenJumps(const std::map<std::string, std::shared_ptr<const Script>>& scripts) {
    std::vector<ParseError> broken;
    for (const auto& [name, script] : scripts)
        for (const auto& line : script->Lines())
            for (const auto& command : line.commands)
                for (const auto& target : command->JumpTargets()) {
                    // An empty name, as in `.Intro`, means the script that holds the jump. A
                    // target with no label, or an empty one, needs just the script to exist.
                    auto targetName = target.name.empty() ? name : target.name;
                    auto found = scripts.find(targetName);
                    if (found == scripts.end())
                        broken.push_back({name, line.index + 1, fmt::format("no script '{}'", targetName)});
                    else if (target.value && !target.value->empty() && !found->second->FindLabel(*target.value))
                        broken.push_back(
                            {name, line.index + 1, fmt::format("no label '{}' in '{}'", *target.value, targetName)});
                }
    return broken;
}

} // namespace novel
