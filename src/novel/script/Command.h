#pragma once

#include "novel/script/Parameters.h"

#include "engine/async/Task.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace novel {

class ScriptPlayer;

/// Where the player stands: a script, a line (0-based) and a command within that line.
struct PlaybackSpot {
    std::string scriptName;
    int lineIndex = 0;
    int inlineIndex = 0;
    friend bool operator==(const PlaybackSpot&, const PlaybackSpot&) = default;
};

/// One command of a script. The parser makes one object per occurrence and fills its parameters; the player runs it.
/// Subclasses declare their parameters once, in their constructor.
class Command {
public:
    struct ParameterSlot {
        std::string alias;
        ParameterBase* parameter;
        bool required;
    };

    Command();
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    /// Runs the command. A failure is the player's to log; the script then goes on.
    virtual engine::Task<> Execute(ScriptPlayer& player) = 0;
    /// Whether the player waits for Execute before the next command. Commands with a `wait` parameter answer it.
    virtual bool ShouldWait(const ScriptPlayer& player) const { return true; }
    /// Whether the player records a rollback step right before running it: where each printed line starts.
    virtual bool IsRollbackSpot(const ScriptPlayer& player) const { return false; }
    /// Whether the player's continue, while the script waits for this command, asks it to complete at once. The
    /// player's configuration decides by default.
    virtual bool CompletesOnContinue(const ScriptPlayer& player) const;
    /// Scripts and labels this command may jump to, so a check can find every broken target before play.
    virtual std::vector<NamedString> JumpTargets() const { return {}; }

    const std::vector<ParameterSlot>& Parameters() const { return parameters; }
    /// The parameter of that identifier, ignoring case; "" is the nameless one.
    ParameterBase* FindParameter(std::string_view alias) const;

    /// The name it was written with in the script.
    std::string name;
    PlaybackSpot spot;
    int indent = 0;
    /// Made from the "author.appearance: " prefix of a text line rather than written as a command.
    bool fromAuthorPrefix = false;
    ExpressionParameter condition;

protected:
    void Declare(std::string alias, ParameterBase& parameter, bool required = false);

private:
    std::vector<ParameterSlot> parameters;
};

/// A command whose `wait` parameter chooses whether the player waits for it.
class WaitingCommand : public Command {
public:
    WaitingCommand() { Declare("wait", wait); }
    bool ShouldWait(const ScriptPlayer& player) const override;
    BooleanParameter wait;
};

/// The commands scripts may use, by name without regard to case. A later registration of a name takes the place of
/// an earlier one, which is how the game replaces the built-in commands.
class CommandRegistry {
public:
    using Factory = std::function<std::unique_ptr<Command>()>;

    template <typename T>
    void Register(std::string name) {
        Register(std::move(name), [] { return std::make_unique<T>(); });
    }
    void Register(std::string name, Factory factory);
    /// Null for a name without a command.
    std::unique_ptr<Command> Create(std::string_view name) const;
    bool Has(std::string_view name) const;

private:
    std::map<std::string, Factory, std::less<>> factories;
};

/// Lower-cases ASCII letters, for identifiers that ignore case.
std::string ToLowerAscii(std::string_view text);

} // namespace novel
