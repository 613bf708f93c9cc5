/*
 * Fills the engine's debug console with commands. Each one pairs a name and a help text with a
 * small handler that converts the typed words and passes them on, to the game API, to the root
 * behaviour or to the player's own puzzles. Conversion happens inside the handler before the call
 * it feeds, so a bad word throws and leaves the game as it was. Handlers that need the root
 * behaviour look it up when they run, so registration can come before the game has booted.
 * Asynchronous work is started and let go, and the console gets its empty answer without waiting
 * for it.
 */
#include "app/ConsoleCommands.h"

#include "platform/PlatformTimeManagerFactory.h"
#include "puzzle/PlayerMadePlay.h"
#include "puzzle/ZuroSceneController.h"
#include "state/GlobalAPI.h"
#include "state/GlobalBehavior.h"
#include "state/StateUtils.h"
#include "state/Ugc/PersistentUgcData.h"
#include "state/Ugc/UgcFile.h"
#include "state/Ugc/UgcKeys.h"

#include "engine/assets/Catalogue.h"

#include "novel/script/ScriptPlayer.h"
#include "novel/services/ServiceContainer.h"

#include "engine/Log.h"
#include "engine/io/Console.h"

#include <charconv>
#include <functional>
#include <stdexcept>

namespace app {
namespace {

using Arguments = std::span<const std::string>;

/// The console refuses a line whose words do not fit the command, before the command runs.
const std::string& word(Arguments arguments, std::size_t at) {
    // The check stands here as well because handlers index by position; two words given and index
    // 2 asked for throws instead of reading past the span.
    if (at >= arguments.size())
        throw std::invalid_argument("missing argument");
    return arguments[at];
}

// Accepts a decimal number that fills the whole word, with an optional leading minus. "-5" gives
// -5, while "12a" stops at the "a", short of the word's end, and throws. An empty word, a leading
// plus and a number too large for an int throw too.
int integer(Arguments arguments, std::size_t at) {
    const std::string& text = word(arguments, at);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        throw std::invalid_argument("'" + text + "' is no whole number");
    return value;
}

// Compares exactly, so "True" or "yes" throws rather than counting as false.
bool flag(Arguments arguments, std::size_t at) {
    const std::string& text = word(arguments, at);
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    throw std::invalid_argument("'" + text + "' is neither true nor false");
}

// Gives handlers a reference they can use without a null check. Typing such a command before the
// root behaviour exists ends in this exception, before any of its work starts.
GlobalBehavior& bootedRoot() {
    if (auto* behaviour = GlobalBehavior::Instance())
        return *behaviour;
    throw std::logic_error("the game has not booted");
}

// Wraps a handler that returns nothing into the text-returning form the console takes. The text is
// always empty, so a command that has something to say must log it or throw.
void add(std::string name, std::string help, std::function<void(Arguments)> run) {
    engine::Console::Instance().Register(std::move(name), std::move(help), [run = std::move(run)](Arguments words) {
        run(words);
        return std::string();
    });
}

/// Asks every network clock source of both stacks once, on new sources, and logs each answer; the trusted clock is
/// not touched.
engine::Task<> timeservertest() {
    // The sources are asked one after another, each awaited before the next, so the log keeps the
    // order of the stacks and of the sources within them.
    for (auto [stack, name] : {std::pair{NetworkTimeStack::Global, "Global"}, {NetworkTimeStack::China, "China"}})
        for (const auto& source : PlatformTimeManagerFactory::CreateNetworkProviders(stack)) {
            // A source without an answer still gets its log line, with nothing after the name, so
            // that a silent source can be told from one that was not asked.
            const auto answer = co_await source->SyncUtcTime({});
            const ITimeProvider& asked = *source;
            engine::Log::Info("[timeservertest] {}/{}: {}", name, Utils::TypeName(typeid(asked)),
                              answer ? answer->ToString("yyyy-MM-dd HH:mm:ss") : "");
        }
}

} // namespace

void RegisterConsoleCommands() {
    add("timetreat", "TimeTreat", [](Arguments) { GlobalAPI::timetreat(); });
    add("noad", "No AD", [](Arguments) { GlobalAPI::noad(); });
    // Works only while a puzzle scene is current; under another kind of scene controller the cast
    // gives null and the command does nothing. Without a root behaviour it throws.
    add("stageclear", "StageClear", [](Arguments) {
        if (auto* zuro = dynamic_cast<ZuroSceneController*>(bootedRoot().CurrentSceneController))
            zuro->StageClear().Forget();
    });
    add("timeservertest", "TimeServerCheckTest", [](Arguments) { timeservertest().Forget(); });
    add("setkeyword", "Set All Zuro Keyword", [](Arguments) { GlobalAPI::setkeyword(); });
    add("setpiece", "Set Piece", [](Arguments words) { GlobalAPI::setpiece(integer(words, 0)); });
    add("setsta", "Set Sta", [](Arguments words) { GlobalAPI::setsta(integer(words, 0)); });
    add("clearhint", "Clear Zuro Hint", [](Arguments) { GlobalAPI::clearhint(); });
    add("clearkeyword", "Clear Zuro Keyword", [](Arguments) { GlobalAPI::clearkeyword(); });
    add("timestate", "Print time debug state", [](Arguments) { GlobalAPI::timestate(); });
    // The text goes on as typed: only its presence is checked here, not the format named in the
    // help.
    add("time_debug_set", "Set debug trusted/local UTC time, format yyyy-MM-ddTHH:mm:ssZ",
        [](Arguments words) { GlobalAPI::time_debug_set(word(words, 0)); });
    add("time_debug_add_minutes", "Advance debug trusted/local time by minutes",
        [](Arguments words) { GlobalAPI::time_debug_add_minutes(integer(words, 0)); });
    add("time_debug_fail", "Enable or disable trusted debug sync failure",
        [](Arguments words) { GlobalAPI::time_debug_fail(flag(words, 0)); });
    add("time_sync", "Sync trusted time and apply daily refresh", [](Arguments) { GlobalAPI::time_sync().Forget(); });
    add("time_test_all", "Run debug time/stamina recovery scenarios",
        [](Arguments) { GlobalAPI::time_test_all().Forget(); });
    add("loadbak", "Load backup save", [](Arguments) { GlobalAPI::loadbak().Forget(); });
    // Opens nothing and only logs a warning, so the command name stays known to the console.
    add("atdbg", "Ad SDK debugger",
        [](Arguments) { engine::Log::Warning("[atdbg] 此平台没有广告调试器，本版本的广告不经过广告 SDK。"); });
    add("rad", "Test Reward Ad", [](Arguments) { bootedRoot().ShowRewardAd(RewardAdPurpose::StaminaRefill).Forget(); });
    add("iad", "Test Interstitial Ad", [](Arguments) { bootedRoot().ShowInterstitialAd().Forget(); });
    // The name is typed without its prefix: "setstoryvar coins 5" sets the variable "g_coins" to a
    // value built from the text "5". A name typed with "g_" would get the prefix twice.
    add("setstoryvar", "Global Var", [](Arguments words) {
        auto* player = bootedRoot().scriptPlayer;
        if (!player)
            throw std::logic_error("no script player");
        player->SetVariable("g_" + word(words, 0), novel::Value(word(words, 1)));
    });
    add("cmd", "Run one story-script command line", [](Arguments words) {
        // The console splits the line into words; the script command is the line again.
        std::string line;
        // One space goes between words and none before the first, so "@wait", "2" becomes "@wait
        // 2".
        for (const auto& each : words)
            line += (line.empty() ? "" : " ") + each;
        auto* player = bootedRoot().scriptPlayer;
        // Only a line whose first character is "@" is played; other text is dropped without a
        // message, and so is the command when the root has no script player.
        if (player && line.starts_with('@'))
            player->PlayTransient("Console", line);
    });
    add("sfx", "Play SFX", [](Arguments words) { bootedRoot().PlaySE(word(words, 0)); });
    // Reads the asset through the catalogue, settles the puzzle's key, then saves it and adds it
    // to the player's own list. A missing asset throws before anything is saved.
    add("ugcimport", "Save a puzzle asset (the JSON of a main.zuro) as one's own puzzle", [](Arguments words) {
        const auto text = engine::Catalogue::Instance().ReadText(word(words, 0));
        if (!text)
            throw std::invalid_argument("no asset '" + words[0] + "'");
        auto puzzle = UgcInfoFromJson(ParseOutsideJson(*text));
        // A usable key from the asset is kept, so the puzzle stays known by it; a missing or
        // unusable one is replaced. This has to come before the ids, the save and the log line
        // below, which all rely on the key being set.
        if (!puzzle->Key || !IsUsableUgcKey(*puzzle->Key))
            puzzle->Key = NewUgcKey();
        // Both parts take the puzzle's key whatever ids the asset brought, so the three
        // identifiers agree in what is saved.
        puzzle->storyFlowData->id = puzzle->Key;
        puzzle->storyKeywordData->id = puzzle->Key;
        GlobalBehavior::GamePersistentSave(puzzle, UgcSource::Mine);
        PersistentUgcData::Instance().UpdateMyUgc(puzzle);
        engine::Log::Info("[ugcimport] {}", *puzzle->Key);
    });
    add("ugcplay", "Test-play one of one's own puzzles by its key", [](Arguments words) {
        // The list itself may be absent, so it is tested before the lookup. The contains check
        // also keeps the later at() from failing with a less helpful error.
        const auto& mine = PersistentUgcData::Instance().MyUgc;
        const std::string& key = word(words, 0);
        if (!mine || !mine->contains(key))
            throw std::invalid_argument("no puzzle '" + key + "' of one's own");
        // A refusal comes back as false and is turned into an exception, so the person typing the
        // command learns that nothing was started.
        if (!PlayPlayerMadePuzzle(mine->at(key), SceneLoadMode::UgcTest, nullptr, nullptr,
                                  ";loading:2.5;fadein_dur:0.5;fadeout_dur:0.5"))
            throw std::invalid_argument("the puzzle cannot be played");
    });
}

} // namespace app
