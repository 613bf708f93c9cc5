/*
 * Implements the script commands. Constructors bind script names to parameter fields; Execute
 * reads those fields against the player at run time, so values follow the variables of that
 * moment, and passes the work to the player or to a service found through it. Flow commands move
 * the player's position or its gosub stack instead. Unusable values throw ParameterError, and a
 * service that cannot be found throws std::runtime_error.
 */
#include "novel/script/BuiltinCommands.h"

#include "novel/actors/ActorManager.h"
#include "novel/actors/Easing.h"
#include "novel/audio/AudioManager.h"
#include "novel/script/HtmlColor.h"
#include "novel/script/ScriptPlayer.h"
#include "novel/services/Presentation.h"
#include "novel/text/Backlog.h"

#include "engine/assets/Catalogue.h"
#include "engine/async/Waits.h"

#include <chrono>
#include <fmt/format.h>

namespace novel {

namespace {

/// Runs `a = 1; b = a + 2` in order, each right side seeing the assignments before it.
void runAssignments(ScriptPlayer& player, const std::string& text) {
    // Starts with one empty part so that back() is valid from the first character. Semicolons
    // inside quotes do not split: a = "x;y"; b = 2 gives two parts, with the quotes kept for the
    // expression parser.
    std::vector<std::string> parts(1);
    char quote = 0;
    for (char c : text) {
        // Only the character that opened a quote closes it, so the apostrophe in "it's" is plain
        // text.
        if (quote && c == quote)
            quote = 0;
        else if (!quote && (c == '"' || c == '\''))
            quote = c;
        else if (!quote && c == ';') {
            parts.emplace_back();
            continue;
        }
        parts.back() += c;
    }
    for (const auto& part : parts) {
        // Blank parts are passed over, so a trailing semicolon does no harm.
        if (part.find_first_not_of(" \t") == std::string::npos)
            continue;
        // The first "=" divides name from value. "a == 1" is refused because another "=" follows
        // at once, while "a = b == 1" stores the outcome of the comparison in a.
        auto equals = part.find('=');
        if (equals == std::string::npos || equals + 1 >= part.size() || part[equals + 1] == '=')
            throw ParameterError(fmt::format("'{}' is no assignment (name = value)", part));
        auto name = part.substr(0, equals);
        name.erase(0, name.find_first_not_of(" \t"));
        // For an empty name the search gives npos, and npos + 1 wraps to 0, so the call is valid
        // and the check below reports the name.
        name.erase(name.find_last_not_of(" \t") + 1);
        if (name.empty() || name.find_first_of(" \t") != std::string::npos)
            throw ParameterError(fmt::format("'{}' is no variable name", name));
        // Stored at once, so the next part can read it. If a later part throws, the assignments
        // before it remain.
        player.SetVariable(name, Expression::Parse(part.substr(equals + 1)).Evaluate(player));
    }
}

std::vector<NamedString> staticTargets(std::initializer_list<const NamedStringParameter*> paths) {
    std::vector<NamedString> targets;
    // Dynamic paths are left out because their target is known only when the command runs.
    for (auto path : paths)
        if (path->HasValue() && !path->IsDynamic())
            targets.push_back(path->Static());
    return targets;
}

// Turns a missing service into an exception, so callers can use the returned reference without a
// check.
template <typename Service>
Service& require(ScriptPlayer& player, const char* what) {
    if (auto service = player.Services().TryGet<Service>())
        return *service;
    throw std::runtime_error(fmt::format("no {} service", what));
}

// Keeps "not given" apart from a given empty text, which a parameter's value alone would not show.
std::optional<std::string> given(const StringParameter& parameter, const ScriptPlayer& player) {
    if (!parameter.HasValue())
        return std::nullopt;
    return parameter.Get(player);
}

// Blank entries keep the base's component and entries past the third are ignored: the list ",5"
// over a zero base gives (0, 5, 0).
glm::vec3 vectorOf(const DecimalListParameter::List& list, glm::vec3 base) {
    for (std::size_t i = 0; i < list.size() && i < 3; ++i)
        if (list[i])
            base[static_cast<int>(i)] = *list[i];
    return base;
}

/// Empty when no easing is given.
std::function<float(float)> curveOf(const StringParameter& easing, const ScriptPlayer& player) {
    if (!easing.HasValue())
        return {};
    auto name = easing.Get(player);
    auto type = ParseEasing(name);
    if (!type)
        throw ParameterError(fmt::format("'{}' is no easing (Linear, SmoothStep, Spring, EaseInQuad ...)", name));
    return EasingCurve(*type);
}

} // namespace

bool Command::CompletesOnContinue(const ScriptPlayer& player) const {
    return player.Configuration().completeOnContinue;
}

bool WaitingCommand::ShouldWait(const ScriptPlayer& player) const {
    // A wait written on the line wins over the player's setting.
    return wait.HasValue() ? wait.Get(player) : player.Configuration().waitByDefault;
}

Print::Print() {
    Declare("", text);
    Declare("printer", printer);
    Declare("author", author);
    Declare("as", as);
    Declare("speed", speed);
    Declare("reset", reset);
    Declare("default", makeDefault);
    Declare("waitInput", waitInput);
    Declare("append", append);
    Declare("fadeTime", fadeTime);
}

bool Print::IsRollbackSpot(const ScriptPlayer& player) const {
    // Each new message is a line of the story log, and a place to go back to.
    return reset.Get(player) && !append.Get(player);
}

engine::Task<> Print::Execute(ScriptPlayer& player) {
    auto* target = &player.Printer();
    if (printer.HasValue()) {
        auto id = printer.Get(player);
        target = player.FindPrinter(id);
        if (!target)
            throw ParameterError(fmt::format("no printer '{}'", id));
        // Looked at only when a printer is named, so "default" alone changes nothing.
        if (makeDefault.Get(player))
            player.SetPrinter(target);
    }
    PrintedMessage message{given(author, player), player.LocalizedText(text), given(as, player), speed.Get(player),
                           std::nullopt};
    if (fadeTime.HasValue())
        message.fadeTime = fadeTime.Get(player);
    // Decides both whether the printer starts afresh and whether the backlog gets a new message or
    // a longer last one.
    auto fresh = IsRollbackSpot(player);
    if (auto backlog = player.Backlog()) {
        auto audio = player.Services().TryGet<AudioManager>();
        // The playing voice is logged with the line only when its author matches the message's, so
        // another character's voice is not tied to this text.
        auto voice = audio && audio->VoiceAuthor() == message.authorId ? audio->PlayingVoice() : std::string();
        if (fresh)
            backlog->AddMessage(message.text, message.authorId.value_or(""), "", spot, voice);
        else
            backlog->AppendMessage(message.text, voice);
    }
    player.PrintStarted(message);
    // PrintFinished must follow PrintStarted even when printing throws; the exception then goes on
    // to the caller.
    try {
        co_await target->Print(message, fresh, player.Token());
    } catch (...) {
        player.PrintFinished(message);
        throw;
    }
    player.PrintFinished(message);
    // The wait for input begins only after the print has been reported finished.
    if (waitInput.Get(player))
        co_await player.WaitForInput();
}

Wait::Wait() {
    Declare("", duration, true);
}

engine::Task<> Wait::Execute(ScriptPlayer& player) {
    auto value = duration.Get(player);
    // Read as text because "i" is no number; a value such as "1.5" is converted below and waited
    // out in seconds.
    if (value == "i") {
        co_await player.WaitForInput();
        co_return;
    }
    auto seconds = DecimalParameter::Convert(Value(value));
    // Takes the cancel signal alone, not the combined one that the actor commands pass on.
    co_await engine::Delay(std::chrono::duration<float>(seconds), player.Token().cancel);
}

Goto::Goto() {
    Declare("", path, true);
}

engine::Task<> Goto::Execute(ScriptPlayer& player) {
    auto target = path.Get(player);
    co_await player.Goto(target.name, target.value);
}

std::vector<NamedString> Goto::JumpTargets() const {
    return staticTargets({&path});
}

engine::Task<> Gosub::Execute(ScriptPlayer& player) {
    auto target = path.Get(player);
    // Taken before the jump, since afterwards the next spot would be counted from the target. It
    // is pushed only once the jump has succeeded, so a failing one leaves the stack as it was.
    auto back = player.NextSpot();
    co_await player.Goto(target.name, target.value);
    player.GosubStack().push_back(back);
}

Return::Return() {
    Declare("reset", reset);
}

engine::Task<> Return::Execute(ScriptPlayer& player) {
    auto& stack = player.GosubStack();
    // With no spot to return to, or one whose script name is blank, the command only warns and
    // leaves the stack untouched.
    if (stack.empty() || stack.back().scriptName.find_first_not_of(" \t") == std::string::npos) {
        player.LogWarning("Failed to return to the last gosub: state data is missing or invalid.");
        co_return;
    }
    // Copied, because pop_back destroys the element that back() refers to.
    auto back = stack.back();
    stack.pop_back();
    player.JumpTo(back);
}

engine::Task<> Stop::Execute(ScriptPlayer& player) {
    player.Stop();
    co_return;
}

Set::Set() {
    Declare("", assignments, true);
}

engine::Task<> Set::Execute(ScriptPlayer& player) {
    // Works on the raw text, since runAssignments parses and evaluates each right side itself.
    runAssignments(player, *assignments.Text());
    co_return;
}

IfCommand::IfCommand() {
    Declare("", expression);
}

engine::Task<> IfCommand::Execute(ScriptPlayer& player) {
    // The condition is checked here because the constructor does not mark it as needed.
    if (!expression.Get())
        throw ParameterError("'if' needs a condition");
    // A true condition needs no action: the player simply runs on into the branch.
    if (!expression.IsTrue(player))
        player.SkipToNextBranch();
    co_return;
}

// Ignores its own condition. Running into this line means the branch above has ended, so the rest
// of the block is skipped; "else" works the same way.
engine::Task<> ElseIfCommand::Execute(ScriptPlayer& player) {
    player.SkipToEndIf();
    co_return;
}

engine::Task<> ElseCommand::Execute(ScriptPlayer& player) {
    player.SkipToEndIf();
    co_return;
}

// Does nothing when run; it marks where the block ends.
engine::Task<> EndIfCommand::Execute(ScriptPlayer& player) {
    co_return;
}

ChoiceCommand::ChoiceCommand() {
    Declare("", text, true);
    Declare("goto", gotoPath);
    Declare("gosub", gosubPath);
    Declare("set", assignments);
}

engine::Task<> ChoiceCommand::Execute(ScriptPlayer& player) {
    ChoiceOption option;
    // The text is fixed when the choice is offered, while assignments and targets are evaluated
    // when it is picked.
    option.text = player.LocalizedText(text);
    option.spot = spot;
    // Captures this command by pointer, so the command must stay alive as long as the option can
    // be chosen.
    option.onChosen = [this](ScriptPlayer& chosenBy) -> engine::Task<> {
        // Assignments run before the jump, so a target path built from variables sees their new
        // values.
        if (assignments.HasValue())
            runAssignments(chosenBy, *assignments.Text());
        // When both are given, gosub wins and goto is ignored. The return spot is taken and pushed
        // in the same order as in Gosub.
        if (gosubPath.HasValue()) {
            auto target = gosubPath.Get(chosenBy);
            auto back = chosenBy.NextSpot();
            co_await chosenBy.Goto(target.name, target.value);
            chosenBy.GosubStack().push_back(back);
        } else if (gotoPath.HasValue()) {
            auto target = gotoPath.Get(chosenBy);
            co_await chosenBy.Goto(target.name, target.value);
        }
    };
    // Only queues the option and returns; no wait for the pick happens here.
    player.Choices().Add(std::move(option));
    co_return;
}

std::vector<NamedString> ChoiceCommand::JumpTargets() const {
    return staticTargets({&gotoPath, &gosubPath});
}

std::vector<std::pair<std::string, ParameterBase*>> ActorParameters::Named() {
    // The pointers lead into this object, so they hold only while it stays in place.
    return {{"visible", &visible}, {"position", &position},     {"rotation", &rotation}, {"scale", &scale},
            {"tint", &tint},       {"easing", &easing},         {"time", &time},         {"pose", &pose},
            {"params", &params},   {"transition", &transition}, {"dissolve", &dissolve}, {"lazy", &lazy}};
}

std::pair<std::string, std::optional<std::string>> SplitAppearanceAndTransition(const std::string& text) {
    // Only the last dot is tried: "Room.Night.Blur" gives "Room.Night" with Blur, while
    // "Room.Night" stays whole, as Night names no transition.
    auto dot = text.rfind('.');
    if (dot != std::string::npos)
        if (auto name = ActorTransitionName(std::string_view(text).substr(dot + 1)))
            return {text.substr(0, dot), name};
    return {text, std::nullopt};
}

ActorChange ActorParameters::Resolve(const ScriptPlayer& player, std::optional<std::string> transitionGiven) const {
    // Fields whose parameter was not given stay empty, which keeps "leave as it is" apart from a
    // value of zero. Duration and lazy are filled from their defaults.
    ActorChange change;
    if (visible.HasValue())
        change.visible = visible.Get(player);
    if (position.HasValue())
        change.position = position.Get(player);
    if (rotation.HasValue())
        change.rotation = rotation.Get(player);
    if (scale.HasValue())
        change.scale = scale.Get(player);
    if (tint.HasValue()) {
        auto text = tint.Get(player);
        change.tint = ParseHtmlColor(text);
        if (!change.tint)
            throw ParameterError("tint参数值无效: " + text);
    }
    change.curve = curveOf(easing, player);
    change.duration = time.Get(player);
    change.pose = given(pose, player);
    change.lazy = lazy.Get(player);
    if (auto named = given(transition, player))
        transitionGiven = named;
    // Any one of the three asks for a transition. With "params:32" alone the name falls back to
    // Crossfade, and with a dissolve picture and no name it becomes Dissolve.
    if (transitionGiven || params.HasValue() || dissolve.HasValue()) {
        ActorTransition chosen{transitionGiven.value_or(dissolve.HasValue() ? "Dissolve" : "Crossfade"),
                               params.Get(player), given(dissolve, player)};
        auto known = ActorTransitionName(chosen.name);
        if (!known)
            throw ParameterError(
                fmt::format("'{}' is no transition (Crossfade, Dissolve, Pixelate or Blur)", chosen.name));
        // Stores the name as the lookup returns it, not as the script wrote it.
        chosen.name = *known;
        // Checked before the change reaches an actor, so a wrong picture name fails at the script
        // line that holds it.
        if (chosen.dissolvePattern && !engine::Catalogue::Instance().Contains(*chosen.dissolvePattern))
            throw ParameterError(fmt::format("no dissolve picture '{}'", *chosen.dissolvePattern));
        change.transition = std::move(chosen);
    }
    return change;
}

ModifyCharacter::ModifyCharacter() {
    Declare("", idAndAppearance, true);
    // Declares the shared parameters under the names that Named gives, so an addition there
    // reaches both "char" and "back".
    for (auto [alias, parameter] : actor.Named())
        Declare(alias, *parameter);
    Declare("look", look);
    Declare("avatar", avatar);
}

engine::Task<> ModifyCharacter::Execute(ScriptPlayer& player) {
    auto target = idAndAppearance.Get(player);
    auto change = actor.Resolve(player);
    // The part after the id is the appearance: "小昼.微笑" splits into the actor 小昼 and the appearance
    // 微笑.
    change.appearance = target.value;
    change.avatar = given(avatar, player);
    if (look.HasValue()) {
        auto name = look.Get(player);
        change.look = ParseLookDirection(name);
        if (!change.look)
            throw ParameterError(fmt::format("'{}' is no look direction (Left, Right or Center)", name));
    }
    // A tap or a skip shows the change as it will end.
    auto hurry = player.Token().EitherSignal();
    co_await require<IActorService>(player, "actor").ChangeCharacter(target.name, std::move(change), hurry.Token());
}

ModifyBackground::ModifyBackground() {
    Declare("", appearance);
    Declare("id", id);
    for (auto [alias, parameter] : actor.Named())
        Declare(alias, *parameter);
}

ActorChange ModifyBackground::ResolveChange(const ScriptPlayer& player) const {
    // Both stay empty when no appearance is given, so a line can move or tint the background
    // without changing its picture. For "12.Dissolve transition:Blur" the appearance is "12" and
    // the transition Blur, since Resolve prefers the named one.
    std::optional<std::string> transition;
    std::optional<std::string> shown;
    if (auto text = given(appearance, player))
        std::tie(shown, transition) = SplitAppearanceAndTransition(*text);
    auto change = actor.Resolve(player, transition);
    change.appearance = shown;
    return change;
}

engine::Task<> ModifyBackground::Execute(ScriptPlayer& player) {
    auto change = ResolveChange(player);
    // Kept in a local so that the combined signal lives until the awaited change ends.
    auto hurry = player.Token().EitherSignal();
    co_await require<IActorService>(player, "actor").ChangeBackground(id.Get(player), std::move(change), hurry.Token());
}

BlurActor::BlurActor() {
    Declare("", id);
    Declare("intensity", intensity);
    Declare("easing", easing);
    Declare("time", time);
}

engine::Task<> BlurActor::Execute(ScriptPlayer& player) {
    auto name = id.Get(player);
    // Asks for ActorManager rather than IActorService because it needs the actor object itself,
    // and an unknown id is reported here.
    auto* actor = require<ActorManager>(player, "actor").GetActor(name);
    if (!actor)
        throw ParameterError(fmt::format("no actor '{}' to blur", name));
    auto hurry = player.Token().EitherSignal();
    co_await actor->Blur(intensity.Get(player), {time.Get(player), curveOf(easing, player)}, hurry.Token());
}

HideActor::HideActor() {
    Declare("", id, true);
    Declare("time", time);
}

engine::Task<> HideActor::Execute(ScriptPlayer& player) {
    auto hurry = player.Token().EitherSignal();
    co_await require<IActorService>(player, "actor").HideActor(id.Get(player), time.Get(player), hurry.Token());
}

engine::Task<> HidePrinter::Execute(ScriptPlayer& player) {
    // Acts on the current printer only; others the script has named are left as they are.
    player.Printer().SetVisible(false);
    co_return;
}

InputCommand::InputCommand() {
    Declare("", variable, true);
    Declare("summary", summary);
    Declare("value", value);
}

engine::Task<> InputCommand::Execute(ScriptPlayer& player) {
    // The variable's name is settled before the player is asked, so changes made during the wait
    // do not redirect the answer.
    auto name = variable.Get(player);
    auto answer = co_await require<IVariableInput>(player, "variable input")
                      .AskText(player.LocalizedText(summary), player.LocalizedText(value), player.Token().cancel);
    // Reached only if the question returns; when it throws, the variable keeps its old value.
    player.SetVariable(name, std::move(answer));
}

PlayMusic::PlayMusic() {
    Declare("", path, true);
    Declare("volume", volume);
    Declare("loop", loop);
    Declare("fade", fade);
}

engine::Task<> PlayMusic::Execute(ScriptPlayer& player) {
    co_await require<IAudioService>(player, "audio")
        .PlayMusic(path.Get(player), volume.Get(player), loop.Get(player), fade.Get(player), player.Token().cancel);
}

StopMusic::StopMusic() {
    Declare("", path);
    Declare("fade", fade);
}

engine::Task<> StopMusic::Execute(ScriptPlayer& player) {
    // An absent path is passed on as such, which is how the request to stop every track reaches
    // the service.
    co_await require<IAudioService>(player, "audio")
        .StopMusic(given(path, player), fade.Get(player), player.Token().cancel);
}

PlaySound::PlaySound() {
    Declare("", path, true);
    Declare("volume", volume);
}

engine::Task<> PlaySound::Execute(ScriptPlayer& player) {
    co_await require<IAudioService>(player, "audio")
        .PlaySound(path.Get(player), volume.Get(player), player.Token().cancel);
}

PlayVoice::PlayVoice() {
    Declare("", path, true);
    Declare("volume", volume);
    Declare("author", author);
}

engine::Task<> PlayVoice::Execute(ScriptPlayer& player) {
    co_await require<IAudioService>(player, "audio")
        .PlayVoice(path.Get(player), volume.Get(player), given(author, player), player.Token().cancel);
}

Spawn::Spawn() {
    Declare("", path, true);
    Declare("params", params);
}

engine::Task<> Spawn::Execute(ScriptPlayer& player) {
    co_await require<ISpawnService>(player, "spawn")
        .Spawn(path.Get(player), params.GetPresent(player), player.Token().cancel);
}

// Inherits Spawn's constructor, so it takes the same path and params.
engine::Task<> Despawn::Execute(ScriptPlayer& player) {
    co_await require<ISpawnService>(player, "spawn")
        .Despawn(path.Get(player), params.GetPresent(player), player.Token().cancel);
}

ShowPanels::ShowPanels() {
    Declare("", names, true);
}

engine::Task<> ShowPanels::Execute(ScriptPlayer& player) {
    auto& panels = require<IPanelService>(player, "panel");
    // Panels are handled one after another in the order written, each awaited before the next.
    // HidePanels runs this same loop with show set to false.
    for (const auto& name : names.GetPresent(player))
        co_await panels.SetPanelVisible(name, show, player.Token().cancel);
}

CameraCommand::CameraCommand() {
    Declare("offset", offset);
    Declare("rotation", rotation);
    Declare("zoom", zoom);
    Declare("ortho", orthographic);
    Declare("look", look);
    Declare("zone", lookZone);
    Declare("speed", lookSpeed);
    Declare("gravity", lookGravity);
    Declare("time", time);
}

engine::Task<> CameraCommand::Execute(ScriptPlayer& player) {
    auto& camera = require<ICameraMover>(player, "camera");
    auto duration = time.Get(player);
    auto token = player.Token().cancel;
    // The projection changes first, so that a zoom in the same line tweens on the new one.
    if (orthographic.HasValue())
        co_await camera.ChangeOrthographic(orthographic.Get(player));
    if (look.HasValue()) {
        // Keeps the first two numbers and fills missing ones with zero: "6,4" gives (6, 4), and
        // "6" gives (6, 0).
        auto pair = [&](DecimalListParameter& parameter) {
            glm::vec3 value = vectorOf(parameter.Get(player), {});
            return glm::vec2{value.x, value.y};
        };
        // Awaited before the offset, rotation and zoom tasks are created, so those start from the
        // new look mode.
        co_await camera.ChangeLookMode(look.Get(player), pair(lookZone), pair(lookSpeed), lookGravity.Get(player));
    }
    // The tasks are all created before the first is awaited, and the command ends when the last
    // has finished. Blank components count as zero: "offset:,2" asks for (0, 2, 0) and does not
    // keep the current x.
    std::vector<engine::Task<>> changes;
    if (offset.HasValue())
        changes.push_back(camera.ChangeOffset(vectorOf(offset.Get(player), {}), duration, token));
    if (rotation.HasValue())
        changes.push_back(camera.ChangeRotation(vectorOf(rotation.Get(player), {}), duration, token));
    if (zoom.HasValue())
        changes.push_back(camera.ChangeZoom(zoom.Get(player), duration, token));
    for (auto& change : changes)
        co_await change;
}

// These names are what scripts write, so renaming one breaks the scripts that use it. Some differ
// from the class, such as "bgm" for PlayMusic and "back" for ModifyBackground.
void RegisterBuiltinCommands(CommandRegistry& registry) {
    registry.Register<Print>("print");
    registry.Register<Wait>("wait");
    registry.Register<Goto>("goto");
    registry.Register<Gosub>("gosub");
    registry.Register<Return>("return");
    registry.Register<Stop>("stop");
    registry.Register<Set>("set");
    registry.Register<IfCommand>("if");
    registry.Register<ElseIfCommand>("elseif");
    registry.Register<ElseCommand>("else");
    registry.Register<EndIfCommand>("endif");
    registry.Register<ChoiceCommand>("choice");
    registry.Register<ModifyCharacter>("char");
    registry.Register<ModifyBackground>("back");
    registry.Register<HideActor>("hide");
    registry.Register<BlurActor>("blur");
    registry.Register<HidePrinter>("hidePrinter");
    registry.Register<InputCommand>("input");
    registry.Register<PlayMusic>("bgm");
    registry.Register<StopMusic>("stopBgm");
    registry.Register<PlaySound>("sound");
    registry.Register<PlayVoice>("voice");
    registry.Register<Spawn>("spawn");
    registry.Register<Despawn>("despawn");
    registry.Register<ShowPanels>("showUI");
    registry.Register<HidePanels>("hideUI");
    registry.Register<CameraCommand>("camera");
}

} // namespace novel
