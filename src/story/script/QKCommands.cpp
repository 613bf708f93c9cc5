/*
 * Implements the game's script commands and registers them by name. Constructors bind script
 * parameter names to fields with Declare, the empty name standing for the value written without a
 * name; Execute then reads those fields through the player and acts on the progress record, the
 * story host, TmpData or another service. A missing progress record, host or unlockables service
 * throws std::logic_error. Bad input either throws ParameterError or logs a warning and ends the
 * command early, so check which one a command uses before changing its parameters.
 */
#include "story/script/QKCommands.h"

#include "story/script/QKMusicCommands.h"
#include "story/script/QKPostEffectCommands.h"
#include "story/script/QKPresentationCommands.h"
#include "story/script/QKTransitionCommands.h"
#include "story/script/StoryHost.h"
#include "story/unlockables/QKUnlockableManager.h"

#include "novel/script/BuiltinCommands.h"
#include "novel/script/ScriptPlayer.h"
#include "novel/state/StateManager.h"

#include "core/Broadcaster.h"
#include "state/GlobalData.h"
#include "state/TmpData.h"

#include "engine/Log.h"

#include <charconv>
#include <fmt/format.h>

using novel::ParameterError;
using novel::ScriptPlayer;

namespace {

GlobalData& progress() {
    if (auto record = GlobalData::Instance())
        return *record;
    throw std::logic_error("the progress record is not loaded");
}

IStoryHost& host(ScriptPlayer& player) {
    if (auto found = player.Services().TryGet<IStoryHost>())
        return *found;
    throw std::logic_error("no story host");
}

// Tries the mode names first, ignoring ASCII case, then a plain number from 0 to 7.
// "ReturnFromZuro" is lowered and found in the table; "7" is cast straight to the enum, so its
// meaning follows the enum's declared values and not the order of this table. Empty text, "8" and
// unknown words give nullopt.
std::optional<SceneLoadMode> parseLoadMode(const std::string& text) {
    static const std::pair<const char*, SceneLoadMode> modes[] = {{"none", SceneLoadMode::None},
                                                                  {"pressstart", SceneLoadMode::PressStart},
                                                                  {"returnfromzuro", SceneLoadMode::ReturnFromZuro},
                                                                  {"returnfromugc", SceneLoadMode::ReturnFromUgc},
                                                                  {"switchdaynight", SceneLoadMode::SwitchDayNight},
                                                                  {"ugctest", SceneLoadMode::UgcTest},
                                                                  {"ugc", SceneLoadMode::Ugc},
                                                                  {"mobileugc", SceneLoadMode::MobileUgc}};
    auto lower = novel::ToLowerAscii(text);
    for (auto [name, mode] : modes)
        if (lower == name)
            return mode;
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that is not part of the number, so the end check is
    // what refuses "7x". It also accepts a minus sign, hence the lower bound.
    if (!text.empty() && error == std::errc{} && end == text.data() + text.size() && number >= 0 && number <= 7)
        return static_cast<SceneLoadMode>(number);
    return std::nullopt;
}

/// Offsets and lengths come from scripts and the console; a negative one would index outside the row.
int nonNegative(int value, const char* name) {
    if (value < 0)
        throw ParameterError(fmt::format("{}参数值无效: {}", name, value));
    return value;
}

} // namespace

// Clears only scriptRunning. ScriptEndSignal and ScriptReturn keep their values, unlike in QKStop,
// which sets both when it ends the run.
engine::Task<> End::Execute(ScriptPlayer& player) {
    player.Stop();
    TmpData::Instance().scriptRunning = false;
    // Nothing is awaited here, but the co_return is what makes the function a coroutine. Without a
    // co_return or co_await in its body it would be an ordinary function that returns no Task.
    co_return;
}

QKStop::QKStop() {
    Declare("", endSign);
    Declare("rt", returnArg);
}

engine::Task<> QKStop::Execute(ScriptPlayer& player) {
    // Both parameters are read before the player is stopped, so an error while reading them leaves
    // the player and TmpData untouched by this command.
    auto ends = endSign.Get(player);
    std::optional<std::vector<std::string>> returned;
    if (returnArg.HasValue())
        returned = returnArg.GetPresent(player);
    player.Stop();
    if (ends) {
        player.State().PurgeRollbackData();
        auto& tmp = TmpData::Instance();
        tmp.ScriptEndSignal = true;
        // Written even when `rt` was absent: nullopt then replaces the result of an earlier run.
        // With `@stop false` this block is skipped and any `rt` value is dropped.
        tmp.ScriptReturn = std::move(returned);
    }
    co_return;
}

LoadSceneAndRunScenario::LoadSceneAndRunScenario() {
    Declare("", sceneName);
    Declare("loadMode", loadMode);
    Declare("loadArg", loadArg);
}

// The scene name and load mode are checked before the host is called, so a bad command throws
// without starting a load. An absent loadArg reaches the host as nullopt, which keeps it distinct
// from an argument that was given.
engine::Task<> LoadSceneAndRunScenario::Execute(ScriptPlayer& player) {
    if (!sceneName.HasValue())
        throw ParameterError("sceneName参数未赋值");
    auto modeText = loadMode.Get(player);
    auto mode = parseLoadMode(modeText);
    if (!mode)
        throw ParameterError("loadMode参数值无效: " + modeText);
    std::optional<std::string> argument;
    if (loadArg.HasValue())
        argument = loadArg.Get(player);
    host(player).LoadSceneAndRunScenario(sceneName.Get(player), *mode, argument);
    co_return;
}

BroadcastMsg::BroadcastMsg() {
    Declare("", msg);
    Declare("channel", channel);
    Declare("type", type);
}

engine::Task<> BroadcastMsg::Execute(ScriptPlayer& player) {
    // Stays nullopt without `msg`, so receivers can tell a message with no arguments from one with
    // a list.
    std::optional<std::vector<std::string>> arguments;
    if (msg.HasValue())
        arguments = msg.GetPresent(player);
    Broadcaster::Broadcast(channel.Get(player), type.Get(player), arguments);
    co_return;
}

GlobalSave::GlobalSave() {
    Declare("cloud", cloudUpload);
}

engine::Task<> GlobalSave::Execute(ScriptPlayer& player) {
    progress().Save(cloudUpload.Get(player));
    co_return;
}

engine::Task<> SwitchDayNight::Execute(ScriptPlayer& player) {
    // Flips the flag in the record without calling Save; a script that wants it saved at this
    // point has to follow with `@gsave`.
    progress().isDay = !progress().isDay;
    co_return;
}

engine::Task<> MainStoryReset::Execute(ScriptPlayer& player) {
    // A result other than 0 counts as failure. It is only logged, so the script carries on.
    if (auto result = host(player).TryApplyReplayCommand({"all"}); result != 0)
        player.LogWarning(fmt::format("Failed to execute mainStoryReset: {}.", result));
    co_return;
}

engine::Task<> UpdateChapterProgressCommand::Execute(ScriptPlayer& player) {
    progress().UpdateChapterProgress();
    co_return;
}

SetSwitch::SetSwitch() {
    Declare("", key);
    Declare("Offset", offset);
    Declare("Value", value);
}

// A missing key or offset only logs a warning, but a negative offset throws. Just the first
// character of the value is stored: "2" sets '2', "12" sets '1', and empty text falls back to '1'.
engine::Task<> SetSwitch::Execute(ScriptPlayer& player) {
    if (!key.HasValue() || !offset.HasValue()) {
        player.LogWarning("setSwitch命令需要key和offset参数");
        co_return;
    }
    auto at = nonNegative(offset.Get(player), "offset");
    auto state = value.Get(player);
    progress().SetSwitchState(key.Get(player), at, state.empty() ? '1' : state[0]);
}

SetRedDot::SetRedDot() {
    Declare("", target);
}

engine::Task<> SetRedDot::Execute(ScriptPlayer& player) {
    if (!target.HasValue()) {
        player.LogWarning("setRedDot命令需要target参数");
        co_return;
    }
    // The command can only switch a red dot on, as the state passed is fixed to true.
    progress().SetActiveRedDot(nonNegative(target.Get(player), "target"), true);
}

AddSwitchIfNull::AddSwitchIfNull() {
    Declare("", key);
    Declare("Length", length);
    Declare("InitialValue", initialValue);
}

// With only a key given, the record is asked for a row of 8 characters of '0'. As in SetSwitch,
// only the first character of the initial value counts, but empty text here means '0'.
engine::Task<> AddSwitchIfNull::Execute(ScriptPlayer& player) {
    if (!key.HasValue()) {
        player.LogWarning("addSwitchIfNull命令需要key参数");
        co_return;
    }
    auto size = nonNegative(length.Get(player), "length");
    auto state = initialValue.Get(player);
    progress().AddSwitchIfNull(key.Get(player), size, state.empty() ? '0' : state[0]);
}

Unlocks::Unlocks() {
    Declare("", ids, true);
}

// The service is checked before the first unlock, so a missing one changes nothing. The global
// state is saved once after the whole list, and the command finishes only when that save does.
engine::Task<> Unlocks::Execute(ScriptPlayer& player) {
    auto unlockables = player.Services().TryGet<QKUnlockableManager>();
    if (!unlockables)
        throw std::logic_error("no unlockable-item service");
    for (const auto& id : ids.GetPresent(player))
        unlockables->UnlockItem(id);
    co_await player.State().SaveGlobal();
}

AddToken::AddToken() {
    Declare("", token);
    Declare("amount", amount);
}

// Only the exact text "piece" has an effect; another token does nothing and does not even need a
// loaded record. The amount is added to the current value: 10 pieces with amount 3 store 13.
engine::Task<> AddToken::Execute(ScriptPlayer& player) {
    if (token.Get(player) == "piece") {
        auto& record = progress();
        record.piece.SetValue(record.piece.Value() + amount.Get(player));
    }
    co_return;
}

UnlockAchievement::UnlockAchievement() {
    Declare("", achievementId);
}

engine::Task<> UnlockAchievement::Execute(ScriptPlayer& player) {
    auto id = achievementId.Get(player);
    // Tests the text itself and not HasValue, so an id that is given but empty is refused too.
    if (id.empty()) {
        player.LogWarning("achievement命令需要提供有效的成就ID");
        co_return;
    }
    host(player).SetAchievement(id);
}

engine::Task<> OpenRating::Execute(ScriptPlayer& player) {
    host(player).OpenRating();
    co_return;
}

ShowReward::ShowReward() {
    Declare("", amount);
}

engine::Task<> ShowReward::Execute(ScriptPlayer& player) {
    auto leaves = amount.Get(player);
    // Zero and negative amounts end in the warning, so the host is only ever handed 1 or more.
    if (!amount.HasValue() || leaves <= 0) {
        player.LogWarning("reward命令需要提供有效的叶片数量（大于0）");
        co_return;
    }
    host(player).ShowRewardAnimation(leaves, 1.f, 0.5f, 1.f, true);
}

engine::Task<> ResetLastActiveScenario::Execute(ScriptPlayer& player) {
    // Once the id is cleared, PlayLastActiveZuro stops at its warning. The record is saved at
    // once, with the flag that GlobalSave fills from `cloud` set to false.
    progress().lastActiveSenario.reset();
    progress().Save(false);
    co_return;
}

engine::Task<> PlayLastActiveZuro::Execute(ScriptPlayer& player) {
    // Without a story id the puzzle scene cannot prepare and its loading screen would stay up for good.
    const auto& story = progress().lastActiveSenario;
    if (!story || story->empty()) {
        player.LogWarning("playLastActiveZuro: there is no last active puzzle");
        co_return;
    }
    // Story id "101" gives the argument ":101;loading:2.5". `story` refers into the live record,
    // so keep any co_await out of the stretch between the check above and this use.
    host(player).LoadSceneAndRunScenario("Zuro", SceneLoadMode::None, ":" + *story + ";loading:2.5");
}

engine::Task<> ShowShop::Execute(ScriptPlayer& player) {
    // Awaits the host's task, so this command is not finished until the shop task is.
    co_await host(player).ShowShopUIAndWait();
}

engine::Task<> ShowChapter::Execute(ScriptPlayer& player) {
    if (!host(player).ShowChapter())
        engine::Log::Error("CurrentSceneController is not TitleSceneController");
    co_return;
}

// The strings are what scripts write, and several differ from the class names:
// UpdateChapterProgressCommand runs as `updateSwitch` and ShowChapter as `chapter`. Changing a
// string breaks scripts that use it, while renaming a class does not.
void RegisterQKCommands(novel::CommandRegistry& registry) {
    registry.Register<End>("end");
    registry.Register<QKStop>("stop");
    registry.Register<novel::Return>("return");
    registry.Register<LoadSceneAndRunScenario>("loadScene");
    registry.Register<BroadcastMsg>("msg");
    registry.Register<GlobalSave>("gsave");
    registry.Register<SwitchDayNight>("switchDayNight");
    registry.Register<MainStoryReset>("mainStoryReset");
    registry.Register<UpdateChapterProgressCommand>("updateSwitch");
    registry.Register<SetSwitch>("setSwitch");
    registry.Register<SetRedDot>("setRedDot");
    registry.Register<AddSwitchIfNull>("addSwitchIfNull");
    registry.Register<Unlocks>("unlock");
    registry.Register<AddToken>("addToken");
    registry.Register<UnlockAchievement>("achievement");
    registry.Register<OpenRating>("openRating");
    registry.Register<ShowReward>("reward");
    registry.Register<ResetLastActiveScenario>("ResetLastActiveScenario");
    registry.Register<PlayLastActiveZuro>("playLastActiveZuro");
    registry.Register<ShowShop>("showShop");
    registry.Register<ShowChapter>("chapter");
}

void RegisterStoryCommands(novel::CommandRegistry& registry) {
    // The built-ins must be registered first, because the game's `stop` and `return` are meant to
    // replace theirs.
    novel::RegisterBuiltinCommands(registry);
    RegisterQKCommands(registry);
    RegisterPresentationCommands(registry);
    RegisterMusicCommands(registry);
    RegisterPostEffectCommands(registry);
    RegisterTransitionCommands(registry);
}
