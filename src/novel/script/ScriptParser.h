#pragma once

#include "novel/script/Script.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace novel {

/// A line that does not parse, named by script and 1-based line number.
struct ParseError {
    std::string script;
    int line = 0;
    std::string message;
    /// "Day:14: unknown command 'gotoo'"
    std::string What() const;
};

class ScriptParseError : public std::runtime_error {
public:
    explicit ScriptParseError(std::vector<ParseError> errors);
    const std::vector<ParseError>& Errors() const { return errors; }

private:
    std::vector<ParseError> errors;
};

struct ParseOptions {
    /// Receives the errors; when null, any error throws ScriptParseError after the whole text is read.
    std::vector<ParseError>* errors = nullptr;
    /// Text typed in rather than loaded as a script resource.
    bool transient = false;
};

/// Turns script text into a Script, one statement a line:
///
///     ; a comment
///     # Label
///     @command nameless value id:value other:"quoted value" if:{condition}
///     author.appearance: Text with {expressions} and [inline commands].
class ScriptParser {
public:
    explicit ScriptParser(const CommandRegistry& commands) : commands(commands) {}
    virtual ~ScriptParser() = default;

    std::shared_ptr<const Script> ParseText(const std::string& scriptName, std::string_view text,
                                            ParseOptions options = {});

protected:
    /// The "author.appearance: " before a text line.
    struct AuthorPrefix {
        std::string authorId;
        std::optional<std::string> appearance;
    };

    /// Adds what the prefix changes before the text is printed: by default a `char` command that does not hold up
    /// the text.
    virtual void AddAppearanceChange(const AuthorPrefix& prefix, ScriptLine& line);
    /// A command of the registry with its parameters taken from `body` (what follows the name). Throws
    /// ParameterError for an unknown command or identifier, a bad value or a missing required parameter.
    std::unique_ptr<Command> MakeCommand(std::string_view name, std::string_view body, const ScriptLine& line);
    /// A command of the registry with no parameters set, for commands made in code. Throws for an unknown name.
    std::unique_ptr<Command> CreateCommand(std::string_view name) const;
    /// Sets one parameter of a command made in code.
    static void SetParameter(Command& command, std::string_view alias, std::string value);
    /// Appends to the line's commands with the line's playback spot and indent.
    void addCommand(ScriptLine& line, std::unique_ptr<Command> command);

private:
    void parseLine(std::string_view text, ScriptLine& line);
    void parseGenericLine(std::string_view text, ScriptLine& line);

    const CommandRegistry& commands;
    std::string scriptName;
};

/// Splits text into lines at "\n", "\r\n" or "\r".
std::vector<std::string_view> SplitLines(std::string_view text);

/// Every jump whose script or label is missing among `scripts` (by name). Jumps computed from expressions are
/// skipped: they can only be checked as they run.
std::vector<ParseError> FindBrokenJumps(const std::map<std::string, std::shared_ptr<const Script>>& scripts);

} // namespace novel
