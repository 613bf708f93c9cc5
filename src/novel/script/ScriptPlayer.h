#pragma once

#include "novel/script/Expression.h"
#include "novel/script/Script.h"
#include "novel/services/ServiceContainer.h"
#include "novel/text/ChoiceHandler.h"
#include "novel/text/TextPrinter.h"

#include "engine/Delegate.h"
#include "engine/async/Cancellation.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace novel {

class StateManager;
class IBacklog;

/// Finds scripts by name: parsed once, kept while anything plays them.
class IScriptLoader {
public:
    virtual ~IScriptLoader() = default;
    /// Throws when there is no such script or it does not parse.
    virtual engine::Task<std::shared_ptr<const Script>> LoadScript(std::string name) = 0;
    /// Parses script text typed in rather than loaded. Throws ScriptParseError.
    virtual std::shared_ptr<const Script> ParseTransient(const std::string& name, std::string_view text) = 0;
};

struct PlayerConfiguration {
    /// Whether a command with a `wait` parameter that was not given is waited for.
    bool waitByDefault = true;
    /// Whether the player's continue asks the command being waited for to complete at once (text appearing is shown
    /// whole, a change jumps to its end). A command may decide otherwise (`Command::CompletesOnContinue`).
    bool completeOnContinue = true;
    /// How long auto-play lets a finished line stand.
    std::chrono::milliseconds autoPlayDelay{1500};
};

/// What skipping passes over: only lines played before, or everything.
enum class SkipMode { ReadLines = 0, Everything = 1 };

/// Plays scripts one command after another. A failed command is logged with its script and line, and the script
/// goes on. Text lines wait for the player; auto-play and skip stand in for the player's taps.
class ScriptPlayer : public IService,
                     public IGameStatefulService,
                     public ISettingsStatefulService,
                     public IExpressionContext {
public:
    ScriptPlayer(ServiceContainer& services, const FunctionRegistry& functions, IScriptLoader& loader,
                 StateManager& state, PlayerConfiguration configuration = {});
    ~ScriptPlayer() override;

    /// Loads the script and plays it from the label (or its start); ends once playback has begun.
    engine::Task<> PreloadAndPlay(std::string scriptName, std::optional<std::string> label = std::nullopt);
    /// Plays from a line and a command within it.
    void Play(std::shared_ptr<const Script> script, int lineIndex = 0, int inlineIndex = 0);
    /// Parses `text` and plays it; it is not kept as a script resource.
    void PlayTransient(std::string name, std::string_view text);
    void Stop();

    bool Playing() const { return playing; }
    const std::shared_ptr<const Script>& PlayedScript() const { return script; }
    /// The command being run, or the last one.
    const PlaybackSpot& Spot() const { return spot; }
    PlaybackToken Token() const;

    /// Goes on at `label` of `scriptName` ("" for the script being played) after the current command.
    /// Throws for a missing script or label.
    engine::Task<> Goto(std::string scriptName, std::optional<std::string> label);
    /// Goes on at a spot after the current command.
    void JumpTo(PlaybackSpot target);
    /// Where a sub-script call returns to: the command after the current one.
    PlaybackSpot NextSpot() const;
    std::vector<PlaybackSpot>& GosubStack() { return gosubStack; }

    /// Ends when the player asks to continue, auto-play's delay has passed, or skipping passes this line.
    engine::Task<> WaitForInput();
    bool WaitingForInput() const { return waitingForInput; }
    /// The player's tap: ends the wait for input once the text is all there; before that, asks the running command to
    /// show what it does as it will end (text still appearing, an actor's change) when that command completes on
    /// continue.
    void Continue();

    bool AutoPlay = false;
    bool SkipActive() const { return skipActive; }
    /// Turning skip on hurries the running command when skipping passes over it, as it hurries every command that
    /// starts while skipping.
    void SetSkipActive(bool active);
    SkipMode Skip = SkipMode::ReadLines;
    bool WasRead(const PlaybackSpot& line) const;

    /// What the printers multiply their delays between characters by: below 1 reveals faster.
    float RevealDelayScale = 1;

    /// The printer lines go to unless a print names another.
    ITextPrinter& Printer() { return *printer; }
    /// Null returns to the built-in printer.
    void SetPrinter(ITextPrinter* custom) { printer = custom ? custom : &defaultPrinter; }
    /// Lets prints name `custom` by `id`; null forgets the id. The built-in printer answers to "Default".
    void RegisterPrinter(const std::string& id, ITextPrinter* custom);
    /// Null for an id no printer has.
    ITextPrinter* FindPrinter(const std::string& id);
    /// Around every print of a script line, with the line as printed: what makes a speaking character's mouth move.
    engine::Delegate<const PrintedMessage&> PrintStarted;
    engine::Delegate<const PrintedMessage&> PrintFinished;
    RecordingTextPrinter& DefaultPrinter() { return defaultPrinter; }
    ChoiceHandler& Choices() { return choices; }
    /// The story log the lines and picks go to; null for none.
    IBacklog* Backlog() const { return backlog; }
    void SetBacklog(IBacklog* log) { backlog = log; }
    ServiceContainer& Services() { return services; }
    StateManager& State() { return state; }
    IScriptLoader& Loader() { return loader; }
    const PlayerConfiguration& Configuration() const { return configuration; }

    /// The text of a parameter in the player's locale, its expressions worked out: the script's translation of the
    /// text as written when there is one, else the text itself.
    std::string LocalizedText(const ParameterBase& text) const;

    /// Logs through the engine's log with the script and line of the current command.
    void LogWarning(const std::string& message) const;
    void LogError(const std::string& message) const;

    std::optional<Value> GetVariable(const std::string& name) const override;
    void SetVariable(const std::string& name, Value value);
    const FunctionRegistry& Functions() const override { return functions; }

    /// Skips to the branch of an `if` that runs: the next `elseif` that holds, `else` or `endif` of the same depth.
    void SkipToNextBranch();
    /// Skips past the `endif` that closes the current branch.
    void SkipToEndIf();

    /// Goes back to the line before the one being played, as far as the state service's rollback steps reach.
    /// False when there is none to go back to.
    engine::Task<bool> StepBack();

    /// Listens to the input samplers "Continue", "Skip" (held), "AutoPlay" (toggles) and "Rollback" (steps back)
    /// when there is an input service.
    engine::Task<> InitializeService() override;
    void DestroyService() override;
    /// Where the player stands and the sub-script calls it will return from.
    void SaveServiceState(GameStateMap& map) override;
    /// Plays on from the map's spot with its sub-script calls; stops when the map has no spot.
    engine::Task<> LoadServiceState(const GameStateMap& map) override;
    /// What skipping passes over.
    void SaveServiceState(SettingsStateMap& map) override;
    engine::Task<> LoadServiceState(const SettingsStateMap& map) override;

private:
    engine::Task<> run(std::shared_ptr<const Script> start, int lineIndex, int inlineIndex,
                       engine::CancellationToken token);
    engine::Task<> execute(std::shared_ptr<const Script> owner, Command& command);
    engine::Task<> runDetached(std::shared_ptr<const Script> owner, Command& command);
    bool choiceComesNext() const;
    /// Readies the translations of the script playing in the locale in force; quick once they are there.
    engine::Task<> prepareTexts();
    bool skipping() const;
    void listenToInputs(bool listen);
    void onSkipInputStarted();
    void onSkipInputEnded();
    void onAutoPlayInput();
    void onRollbackInput();
    /// Asks the running command to show what it does as it will end.
    void completeRunning();
    std::string where() const;

    ServiceContainer& services;
    const FunctionRegistry& functions;
    IScriptLoader& loader;
    StateManager& state;
    PlayerConfiguration configuration;

    std::shared_ptr<const Script> script;
    int lineIndex = 0;
    int inlineIndex = 0;
    PlaybackSpot spot;
    std::optional<PlaybackSpot> jump;
    std::optional<std::shared_ptr<const Script>> jumpScript;
    std::vector<PlaybackSpot> gosubStack;
    std::set<std::pair<std::string, int>> readLines;

    bool playing = false;
    bool skipActive = false;
    bool waitingForInput = false;
    bool continued = false;
    /// The command the script waits for; null between commands.
    const Command* waited = nullptr;
    engine::CancellationTokenSource playSource;
    engine::CancellationTokenSource completeSource;
    engine::Task<> loop;

    RecordingTextPrinter defaultPrinter;
    ITextPrinter* printer = &defaultPrinter;
    std::map<std::string, ITextPrinter*, std::less<>> printers;
    IBacklog* backlog = nullptr;
    ChoiceHandler choices;
};

} // namespace novel
