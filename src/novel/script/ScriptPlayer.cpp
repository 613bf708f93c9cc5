/*
 * Plays a script as one coroutine loop that takes a command, awaits it or lets it run beside the
 * script, then moves to the next. Goto, JumpTo and the branch skips do not move the loop at once:
 * they leave a target in `jump`, which the loop picks up before its next command. Two cancellation
 * sources steer what runs: `playSource` ends a playback, `completeSource` asks a running command
 * to finish early. Saving keeps the spot of the current command, and loading starts a new playback
 * there.
 */
#include "novel/script/ScriptPlayer.h"

#include "novel/input/InputService.h"
#include "novel/script/BuiltinCommands.h"
#include "novel/state/StateManager.h"
#include "novel/text/Backlog.h"
#include "novel/text/ScriptLocalizer.h"

#include "engine/Log.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Waits.h"

#include <fmt/format.h>

#include <tuple>
#include <utility>

namespace novel {

// The services, functions, loader and state are held by reference and must outlive the player; the
// configuration is copied.
ScriptPlayer::ScriptPlayer(ServiceContainer& services, const FunctionRegistry& functions, IScriptLoader& loader,
                           StateManager& state, PlayerConfiguration configuration)
    : services(services), functions(functions), loader(loader), state(state), configuration(configuration) {}

ScriptPlayer::~ScriptPlayer() {
    Stop();
}

engine::Task<> ScriptPlayer::InitializeService() {
    listenToInputs(true);
    return engine::CompletedTask();
}

void ScriptPlayer::DestroyService() {
    Stop();
    listenToInputs(false);
}

void ScriptPlayer::listenToInputs(bool listen) {
    auto input = services.TryGet<IInputService>();
    if (!input)
        return;
    using Listener = void (ScriptPlayer::*)();
    // "Skip" is listed twice because it is held: its start turns skipping on and its end turns it
    // off. The other inputs act on their start alone.
    const std::tuple<const char*, bool, Listener> listeners[] = {
        {"Continue", true, &ScriptPlayer::Continue},        {"Skip", true, &ScriptPlayer::onSkipInputStarted},
        {"Skip", false, &ScriptPlayer::onSkipInputEnded},   {"AutoPlay", true, &ScriptPlayer::onAutoPlayInput},
        {"Rollback", true, &ScriptPlayer::onRollbackInput},
    };
    for (auto [name, onStart, listener] : listeners)
        if (auto sampler = input->GetSampler(name)) {
            auto& event = onStart ? sampler->onStart : sampler->onEnd;
            // Set-up may run again; each input keeps one listener of the player.
            event.Remove(*this, listener);
            if (listen)
                event.Add(*this, listener);
        }
}

// The flag is set first because skipping() reads it. Turning skip on over an unread line in
// ReadLines mode leaves the running command alone.
void ScriptPlayer::SetSkipActive(bool active) {
    skipActive = active;
    if (skipping())
        completeRunning();
}

void ScriptPlayer::onSkipInputStarted() {
    SetSkipActive(true);
}

void ScriptPlayer::onSkipInputEnded() {
    SetSkipActive(false);
}

void ScriptPlayer::onAutoPlayInput() {
    AutoPlay = !AutoPlay;
}

void ScriptPlayer::onRollbackInput() {
    StepBack().Forget();
}

void ScriptPlayer::SaveServiceState(GameStateMap& map) {
    // `script` stays set after Stop, so a stopped player still saves the spot of its last command.
    map.spot = script ? std::optional(spot) : std::nullopt;
    map.gosubStack = gosubStack;
}

engine::Task<> ScriptPlayer::LoadServiceState(const GameStateMap& map) {
    Stop();
    // Stop leaves this stack alone, so what is restored here survives the second Stop inside Play.
    gosubStack = map.gosubStack;
    if (!map.spot)
        co_return;
    // Copied before the await, so nothing after it reads the map. A script of the same name that
    // is already held is used again without a load.
    auto at = *map.spot;
    auto target = script && script->Name() == at.scriptName ? script : co_await loader.LoadScript(at.scriptName);
    Play(std::move(target), at.lineIndex, at.inlineIndex);
}

namespace {

/// The player's choice of what skipping passes over, kept with the settings.
struct PlayerSettings {
    static constexpr std::string_view StateKey = "ScriptPlayer.Settings";
    SkipMode Skip = SkipMode::ReadLines;
};

void to_json(Json& json, const PlayerSettings& settings) {
    json = {{"Skip", static_cast<int>(settings.Skip)}};
}

void from_json(const Json& json, PlayerSettings& settings) {
    // Only 1 reads as Everything. A missing key or another number, such as 7, gives ReadLines, so
    // no value outside the enum gets in.
    settings.Skip =
        json.value("Skip", 0) == static_cast<int>(SkipMode::Everything) ? SkipMode::Everything : SkipMode::ReadLines;
}

} // namespace

void ScriptPlayer::SaveServiceState(SettingsStateMap& map) {
    map.SetState(PlayerSettings{Skip});
}

engine::Task<> ScriptPlayer::LoadServiceState(const SettingsStateMap& map) {
    Skip = map.GetState<PlayerSettings>().value_or(PlayerSettings{}).Skip;
    return engine::CompletedTask();
}

engine::Task<bool> ScriptPlayer::StepBack() {
    // The newest step is usually the line on screen, which waits at a later command of the same line.
    auto current = spot;
    co_return co_await state.Rollback([current](const RollbackSnapshot& step) {
        return step.spot.scriptName != current.scriptName || step.spot.lineIndex != current.lineIndex;
    });
}

PlaybackToken ScriptPlayer::Token() const {
    if (!skipping())
        return PlaybackToken{playSource.Token(), completeSource.Token()};
    // What is skipped is shown as it ends.
    engine::CancellationTokenSource skipped;
    // Cancelled before it is handed out, so a command finds the request already made. Using a
    // local source leaves `completeSource` untouched for commands that hold its token.
    skipped.Cancel();
    return PlaybackToken{playSource.Token(), skipped.Token()};
}

// The load and the label lookup come before Play, so a missing script or label throws while the
// current playback is still running. An empty label means the start, as no label does.
engine::Task<> ScriptPlayer::PreloadAndPlay(std::string scriptName, std::optional<std::string> label) {
    auto loaded = co_await loader.LoadScript(scriptName);
    int line = 0;
    if (label && !label->empty()) {
        auto found = loaded->FindLabel(*label);
        if (!found)
            throw std::runtime_error(fmt::format("no label '{}' in script '{}'", *label, scriptName));
        line = *found;
    }
    Play(std::move(loaded), line);
}

// Each playback gets its own source, since the old one stays cancelled after Stop; an earlier loop
// keeps its old token and cannot be revived by the new one. `playing` is set before run, because
// run clears it on reaching the end of the script.
void ScriptPlayer::Play(std::shared_ptr<const Script> played, int line, int inlineIndex) {
    Stop();
    playSource = engine::CancellationTokenSource();
    playing = true;
    loop = run(std::move(played), line, inlineIndex, playSource.Token());
}

void ScriptPlayer::PlayTransient(std::string name, std::string_view text) {
    // Parsing happens before Play is entered, so text that does not parse leaves the current
    // playback as it was.
    Play(loader.ParseTransient(name, text));
}

// Drops the pending jump and the offered options so that they cannot leak into the next playback.
// `playSource` stays cancelled until Play replaces it, while `completeSource` is renewed here.
void ScriptPlayer::Stop() {
    playing = false;
    jump.reset();
    jumpScript.reset();
    playSource.Cancel();
    completeSource.Cancel();
    completeSource = engine::CancellationTokenSource();
    choices.Clear();
    // A stop from inside the script ends the loop at its next step; a stop from outside leaves it waking with
    // Cancelled, so the loop's task is let go rather than awaited.
    if (!loop.IsDone())
        loop.Forget();
    loop = {};
}

std::string ScriptPlayer::where() const {
    return fmt::format("{}:{}", spot.scriptName, spot.lineIndex + 1);
}

// The translation is looked up by the text as written, before its expressions are worked out, so
// one entry serves whatever the variables hold. A translation whose expressions fail is logged and
// the script's own text is used instead.
std::string ScriptPlayer::LocalizedText(const ParameterBase& text) const {
    auto localizer = const_cast<ServiceContainer&>(services).TryGet<IScriptLocalizer>();
    if (localizer && text.Text())
        if (auto translated = localizer->Translate(spot.scriptName, *text.Text())) {
            try {
                return InterpolatedText::Parse(*translated).Evaluate(*this).AsText();
            } catch (const ExpressionError& error) {
                LogWarning(fmt::format("the translation of '{}' does not read: {}", *text.Text(), error.what()));
            }
        }
    return text.Evaluate(*this).AsText();
}

engine::Task<> ScriptPlayer::prepareTexts() {
    auto localizer = services.TryGet<IScriptLocalizer>();
    if (!script || !localizer)
        co_return;
    // Without its translations a script still plays, as written.
    try {
        co_await localizer->PrepareScript(script->Name());
    } catch (const engine::Cancelled&) {
        // A stop has to end the caller too, so it is passed on rather than treated as missing
        // translations.
        throw;
    } catch (const std::exception& error) {
        engine::Log::Warning("{}: no translations: {}", script->Name(), error.what());
    }
}

void ScriptPlayer::LogWarning(const std::string& message) const {
    engine::Log::Warning("{}: {}", where(), message);
}

void ScriptPlayer::LogError(const std::string& message) const {
    engine::Log::Error("{}: {}", where(), message);
}

std::optional<Value> ScriptPlayer::GetVariable(const std::string& name) const {
    return state.GetVariable(name);
}

void ScriptPlayer::SetVariable(const std::string& name, Value value) {
    state.SetVariable(name, std::move(value));
}

engine::Task<> ScriptPlayer::Goto(std::string scriptName, std::optional<std::string> label) {
    auto target = script;
    if (!scriptName.empty() && (!script || scriptName != script->Name()))
        target = co_await loader.LoadScript(scriptName);
    if (!target)
        throw std::runtime_error("no script is playing");
    int line = 0;
    if (label && !label->empty()) {
        auto found = target->FindLabel(*label);
        if (!found)
            throw std::runtime_error(fmt::format("no label '{}' in script '{}'", *label, target->Name()));
        line = *found;
    }
    // Only recorded here; the loop moves once the current command has ended. Keeping the script
    // beside the spot saves a second load by name.
    jump = PlaybackSpot{target->Name(), line, 0};
    jumpScript = target;
}

void ScriptPlayer::JumpTo(PlaybackSpot target) {
    jump = std::move(target);
    // The loop prefers `jumpScript` to the name in the spot, so one left by an earlier Goto would
    // send this jump into the wrong script.
    jumpScript.reset();
}

// On a line of three commands, command 1 leads to command 2 of that line, and command 2 leads to
// command 0 of the next. The result may lie past the last line, where the loop simply ends.
PlaybackSpot ScriptPlayer::NextSpot() const {
    if (!script)
        return spot;
    const auto& lines = script->Lines();
    if (spot.lineIndex < static_cast<int>(lines.size()) &&
        spot.inlineIndex + 1 < static_cast<int>(lines[spot.lineIndex].commands.size()))
        return {spot.scriptName, spot.lineIndex, spot.inlineIndex + 1};
    return {spot.scriptName, spot.lineIndex + 1, 0};
}

bool ScriptPlayer::WasRead(const PlaybackSpot& line) const {
    return readLines.contains({line.scriptName, line.lineIndex});
}

// Judged anew for the current spot at each call, so in ReadLines mode skipping pauses at an unread
// line and resumes at a read one while skip stays on.
bool ScriptPlayer::skipping() const {
    return skipActive && (Skip == SkipMode::Everything || WasRead(spot));
}

engine::Task<> ScriptPlayer::WaitForInput() {
    if (skipping()) {
        // Giving up one frame per skipped wait keeps a long skipped passage from running through
        // within a single frame.
        co_await engine::NextFrame(playSource.Token());
        co_return;
    }
    waitingForInput = true;
    // A tap from before this wait does not count towards it.
    continued = false;
    // Clears the flag on each way out, including the Cancelled that a stop raises in the wait.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{waitingForInput};
    std::optional<engine::Seconds> autoSince;
    co_await engine::WaitUntil(
        [&] {
            if (continued || skipping())
                return true;
            // The delay counts only while auto-play is on and the text is complete, and starts
            // over otherwise. With 1500 ms, text complete at second 10 ends the wait at about
            // 11.5.
            if (!AutoPlay || printer->Revealing()) {
                autoSince.reset();
                return false;
            }
            auto now = engine::Time::Now();
            if (!autoSince)
                autoSince = now;
            return now - *autoSince >= configuration.autoPlayDelay;
        },
        playSource.Token());
}

// The map holds bare pointers, so a printer must be unregistered before it is destroyed.
void ScriptPlayer::RegisterPrinter(const std::string& id, ITextPrinter* custom) {
    if (custom)
        printers[id] = custom;
    else
        printers.erase(id);
}

ITextPrinter* ScriptPlayer::FindPrinter(const std::string& id) {
    // Registered printers are looked up first, so one registered as "Default" takes the place of
    // the built-in one under that id.
    if (auto found = printers.find(id); found != printers.end())
        return found->second;
    return id == "Default" ? &defaultPrinter : nullptr;
}

// One tap does one thing: while text is still appearing it can only complete the command, and a
// further tap is needed to end the wait. With no command being waited for, the configuration
// decides.
void ScriptPlayer::Continue() {
    if (waitingForInput && !printer->Revealing())
        continued = true;
    else if (waited ? waited->CompletesOnContinue(*this) : configuration.completeOnContinue)
        completeRunning();
}

void ScriptPlayer::completeRunning() {
    // What was waiting may run on at once, into the next command: that one gets a fresh signal.
    auto running = std::exchange(completeSource, engine::CancellationTokenSource());
    running.Cancel();
}

namespace {

// An `elseif` that also passes as an IfCommand must not count as an opening, or the depth would
// never return to 0 at the `endif`.
bool isIfStart(const Command& command) {
    return dynamic_cast<const IfCommand*>(&command) && !dynamic_cast<const ElseIfCommand*>(&command);
}

} // namespace

// Scans from the line after the current one, counting nested blocks. For `if, if, else, endif,
// else`, the inner `if` raises the depth to 1, its `else` is ignored, its `endif` brings it back
// to 0, and the last `else` is taken. The jump goes to the line after the match, so the matched
// `elseif` or `else` is not itself run.
void ScriptPlayer::SkipToNextBranch() {
    const auto& lines = script->Lines();
    int depth = 0;
    for (auto line = spot.lineIndex + 1; line < static_cast<int>(lines.size()); ++line) {
        for (const auto& command : lines[line].commands) {
            if (isIfStart(*command)) {
                ++depth;
            } else if (dynamic_cast<EndIfCommand*>(command.get())) {
                if (depth-- == 0)
                    return JumpTo({script->Name(), line + 1, 0});
            } else if (depth == 0) {
                if (auto elseIf = dynamic_cast<ElseIfCommand*>(command.get())) {
                    if (elseIf->expression.IsTrue(*this))
                        return JumpTo({script->Name(), line + 1, 0});
                } else if (dynamic_cast<ElseCommand*>(command.get())) {
                    return JumpTo({script->Name(), line + 1, 0});
                }
            }
        }
    }
    throw std::runtime_error("'if' without 'endif'");
}

// Counts depth as SkipToNextBranch does but passes over `elseif` and `else` at every depth, since
// a branch has already run.
void ScriptPlayer::SkipToEndIf() {
    const auto& lines = script->Lines();
    int depth = 0;
    for (auto line = spot.lineIndex + 1; line < static_cast<int>(lines.size()); ++line)
        for (const auto& command : lines[line].commands) {
            if (isIfStart(*command))
                ++depth;
            else if (dynamic_cast<EndIfCommand*>(command.get()) && depth-- == 0)
                return JumpTo({script->Name(), line + 1, 0});
        }
    throw std::runtime_error("branch without 'endif'");
}

// Relies on run having moved the indexes past the current command. Lines without commands are
// passed over, so choices separated by empty lines still form one group.
bool ScriptPlayer::choiceComesNext() const {
    const auto& lines = script->Lines();
    for (auto line = lineIndex; line < static_cast<int>(lines.size()); ++line) {
        const auto& commands = lines[line].commands;
        auto first = line == lineIndex ? inlineIndex : 0;
        if (first < static_cast<int>(commands.size()))
            return dynamic_cast<ChoiceCommand*>(commands[first].get()) != nullptr;
    }
    return false;
}

// `owner` keeps the script, and so the command, alive while this runs beside the loop. The spot is
// copied because the player's own spot will have moved on by the time an error is logged.
engine::Task<> ScriptPlayer::runDetached(std::shared_ptr<const Script> owner, Command& command) {
    auto at = command.spot;
    try {
        co_await command.Execute(*this);
    } catch (const engine::Cancelled&) {
    } catch (const std::exception& error) {
        engine::Log::Error("{}:{}: {}", at.scriptName, at.lineIndex + 1, error.what());
    }
}

engine::Task<> ScriptPlayer::execute(std::shared_ptr<const Script> owner, Command& command) {
    try {
        if (!command.condition.IsTrue(*this))
            co_return;
        // Taken before the command runs, so that rolling back returns to the state it started
        // from.
        if (command.IsRollbackSpot(*this))
            state.PushRollbackSnapshot(spot);
        if (command.ShouldWait(*this)) {
            // Puts back the previous `waited` even when the command throws.
            struct Waiting {
                const Command*& slot;
                const Command* before;
                ~Waiting() { slot = before; }
            } waiting{waited, std::exchange(waited, &command)};
            co_await command.Execute(*this);
        } else
            runDetached(owner, command).Forget();
    } catch (const engine::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        LogError(fmt::format("'{}' failed: {}", command.name, error.what()));
    }
}

engine::Task<> ScriptPlayer::run(std::shared_ptr<const Script> start, int startLine, int startInline,
                                 engine::CancellationToken token) {
    script = std::move(start);
    lineIndex = startLine;
    inlineIndex = startInline;
    while (!token.IsCancellationRequested()) {
        if (jump) {
            if (jumpScript)
                script = *jumpScript;
            else if (jump->scriptName != script->Name())
                script = co_await loader.LoadScript(jump->scriptName);
            lineIndex = jump->lineIndex;
            inlineIndex = jump->inlineIndex;
            jump.reset();
            jumpScript.reset();
        }
        // Comes after the jump is applied, so the translations readied are those of the script
        // about to run.
        co_await prepareTexts();
        const auto& lines = script->Lines();
        if (lineIndex >= static_cast<int>(lines.size()))
            break;
        const auto& line = lines[lineIndex];
        if (inlineIndex >= static_cast<int>(line.commands.size())) {
            // A line counts as read only once its last command is passed; a jump out of its middle
            // leaves it unread.
            readLines.insert({script->Name(), lineIndex});
            ++lineIndex;
            inlineIndex = 0;
            continue;
        }
        // Holds the script while its command runs, since `script` may be replaced meanwhile and
        // `command` refers into it.
        auto owner = script;
        auto& command = *line.commands[inlineIndex];
        spot = command.spot;
        // Advanced before the command runs, so that choiceComesNext looks at what follows it.
        ++inlineIndex;
        co_await execute(owner, command);
        if (token.IsCancellationRequested())
            co_return;
        // Choices in a row each add their option first; the wait starts after the last of them. A
        // pending jump goes first.
        if (choices.HasOptions() && !jump && !choiceComesNext()) {
            auto offered = choices.Options();
            auto option = co_await choices.WaitForChoice(token);
            // Whatever the pick runs, and errors it logs, now refer to the chosen option's place
            // in the script.
            spot = option.spot;
            // The log shows the pick before whatever it leads to: the pick first, then the other options in order.
            if (backlog) {
                std::vector<BacklogChoice> logged{{option.text, true}};
                for (const auto& offer : offered)
                    if (offer.spot != option.spot)
                        logged.push_back({offer.text, false});
                backlog->AddChoice(logged);
            }
            try {
                if (option.onChosen)
                    co_await option.onChosen(*this);
            } catch (const engine::Cancelled&) {
                throw;
            } catch (const std::exception& error) {
                LogError(fmt::format("the choice '{}' failed: {}", option.text, error.what()));
            }
        }
    }
    // A cancelled loop must not clear the flag, as a newer playback may already have set it.
    if (!token.IsCancellationRequested())
        playing = false;
}

} // namespace novel
