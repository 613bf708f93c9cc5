// vrellin-drive [--home DIR] [--seed N] [--settings FILE] [--server PUZZLES] [--size WxH] SCRIPT|-
// Plays the real game from its first scene, with no display and on a virtual clock, as a script of player actions.
// With --server, the game's own server runs beside it on loopback, publishing the puzzles of that folder, and so does
// a time server: every time source of the game then answers from this machine. --size gives the window's size in
// pixels (1280x720 by default); the play's `window` command changes it on the way.

#include "DriveScript.h"
#include "Driver.h"
#include "ServerSettings.h"

#include "LocalServer.h"
#include "NtpResponder.h"

#include "app/Boot.h"
#include "app/GameDialogs.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/host/GameLoop.h"
#include "engine/io/Console.h"
#include "engine/io/Files.h"
#include "state/GlobalBehavior.h"
#include "state/Ugc/PersistentUgcData.h"
#include "state/Ugc/PersistentUgcInfo.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <span>
#include <string>

namespace {

int Usage() {
    std::cerr << "usage: vrellin-drive [--home DIR] [--seed N] [--settings FILE] [--server PUZZLES] [--size WxH] "
                 "SCRIPT|-\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string home;
    std::string settings;
    std::string script;
    std::string puzzles;
    std::uint64_t seed = 1;
    drive::WindowSize size{1280, 720};
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if ((word == "--home" || word == "--seed" || word == "--settings" || word == "--server" || word == "--size") &&
            i + 1 < argc) {
            const std::string value = argv[++i];
            if (word == "--size") {
                const auto parsed = drive::ParseWindowSize(value);
                if (!parsed)
                    return Usage();
                size = *parsed;
            } else if (word == "--home")
                home = value;
            else if (word == "--settings")
                settings = value;
            else if (word == "--server")
                puzzles = value;
            else
                seed = std::strtoull(value.c_str(), nullptr, 10);
        } else if (script.empty() && (word == "-" || !word.starts_with("--"))) {
            script = word;
        } else {
            return Usage();
        }
    }
    if (script.empty())
        return Usage();

    std::vector<drive::Step> steps;
    try {
        if (script == "-") {
            const std::string text{std::istreambuf_iterator<char>(std::cin), {}};
            steps = drive::ParseScript(text, "stdin.play", drive::ReadFileText);
        } else {
            const auto text = drive::ReadFileText(script);
            if (!text) {
                std::cerr << script << ": cannot be read\n";
                return 2;
            }
            steps = drive::ParseScript(*text, script, drive::ReadFileText);
        }
    } catch (const drive::ScriptError& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }

    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The plays are written for a player whose device speaks Simplified Chinese.
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    std::unique_ptr<server::LocalServer> localServer;
    server::NtpResponder timeServer;
    if (!puzzles.empty()) {
        localServer = std::make_unique<server::LocalServer>(server::LocalServer::Options{.puzzles = puzzles});
        localServer->Start();
        const int ntpPort = timeServer.Start();
        const auto dir = home.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(home);
        settings = drive::WriteServerSettings(settings, localServer->RootUrl(), ntpPort, dir).string();
    }
    if (!settings.empty())
        setenv("VRELLIN_SETTINGS", settings.c_str(), 1);
    if (!home.empty())
        engine::SetPlayerFolder(home);

    engine::VirtualFrameClock frameClock;
    engine::VirtualDeviceClock deviceClock(engine::DateTime(2026, 3, 14, 2, 0, 0, 0, engine::DateTimeKind::Utc));
    engine::DefaultRandom random(seed);
    engine::Clocks::Install(frameClock, deviceClock, random);
    engine::LogCapture log(false);
    // Tools that watch a play, and may end it at any moment, read how far it got from these marks.
    std::cout << std::unitbuf;
    engine::Console::Instance().Register("echo", "prints its words", [](std::span<const std::string> words) {
        std::string line;
        for (const auto& word : words)
            line += (line.empty() ? "" : " ") + word;
        return line;
    });
    // Saves one of the player's own puzzles under a new title, the way the editor's save button writes it.
    engine::Console::Instance().Register(
        "ugcretitle", "saves one's own puzzle KEY under the title TEXT", [](std::span<const std::string> words) {
            const auto& mine = PersistentUgcData::Instance().MyUgc;
            if (words.size() != 2 || !mine || !mine->contains(words[0]))
                throw std::invalid_argument("usage: ugcretitle KEY TEXT, with KEY one's own puzzle");
            const auto& puzzle = mine->at(words[0]);
            puzzle->storyFlowData->title = words[1];
            GlobalBehavior::GamePersistentSave(puzzle, UgcSource::Mine);
            return std::string();
        });
    // A tap on a link must not start the desktop's browser from a test.
    app::ReplaceBrowser([](const std::string& url) { engine::Log::Info("[drive] opens {}", url); });

    bool held = false;
    try {
        engine::GameLoop loop(
            {.window = {.size = {size.width, size.height}, .hidden = true}, .drawFrames = false, .framesPerSecond = 0});
        app::StartGame().Forget();
        drive::Driver driver(loop, frameClock, deviceClock, seed, std::cout);
        driver.WatchErrors(log);
        held = driver.Play(steps);
        app::StopGame();
    } catch (const engine::WindowError& error) {
        std::cerr << "vrellin-drive cannot start: " << error.what() << '\n';
        return 1;
    }
    const std::size_t errors = log.Count(engine::LogLevel::Error);
    if (errors > 0)
        std::cout << errors << (errors == 1 ? " error was" : " errors were") << " logged\n";
    return held && errors == 0 ? 0 : 1;
}
