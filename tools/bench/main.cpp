// vrellin-bench [--home DIR] [--server PUZZLES] [--puzzles N] [--own N] [--published N] [--starts N] [--frames N]
//               [--drawn N]
// Measures the game beside a bare SDL and OpenGL ES window on the same machine and driver, and prints the figures
// next to their targets. It is a benchmark: it asserts nothing about time, and its exit code only says whether it
// could measure.
//
// The game talks to a server on loopback publishing the puzzles of PUZZLES ("data/Samples" of the checkout by
// default), so the workshop lists them. The server and the time server run in the bench's own process, beside the
// measured one, as a player's server runs on another machine: the memory and the start measured are the game's
// alone. --puzzles is how many puzzles are played in a row for the memory figure, --own how many puzzles of the
// player's own the second start finds, --published how many published puzzles are searched and sorted, --starts how
// often each start is timed (the median counts), --frames how many frames each screen is timed over, and --drawn on
// how many of the screens, from the first, whole frames are drawn and timed (all by default; a check under the
// sanitizers needs only a few). The game and the bare window draw through SDL's offscreen driver unless
// SDL_VIDEODRIVER names another, such as x11 under a display.

#include "BenchFigures.h"
#include "DriveScript.h"
#include "Driver.h"
#include "SceneQuery.h"
#include "ServerSettings.h"

#include "LocalServer.h"
#include "NtpResponder.h"

#include "app/Boot.h"
#include "app/GameDialogs.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/host/GameLoop.h"
#include "engine/io/Files.h"
#include "engine/text/GlyphAtlas.h"
#include "state/GlobalBehavior.h"
#include "state/Ugc/PersistentUgcData.h"
#include "state/Ugc/UgcKeys.h"

#include <fmt/format.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

/// The CPU time of the calling thread: what a frame of the game's own work costs, however busy the machine.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void Figure(const std::string& name, double value) {
    std::cout << "figure " << name << ' ' << value << std::endl;
}

/// The sample that stands for a puzzle of the player's own.
const char* const ownSample = "be31662f-9ca7-5a25-8405-0f4ca8e44497";

/// The screens the frames are measured on, each reached from the one before by a player's steps.
struct Screen {
    const char* name;
    const char* steps;
    /// What the player's route does before the steps, when taps alone do not reach the screen here.
    void (*enter)() = nullptr;
};

/// The attic's workshop door, which the paper moth opens later in the story.
void OpenWorkshop() {
    GlobalBehavior::Instance()->LoadSceneAndRunScenario("MobileUGC", SceneLoadMode::MobileUgc,
                                                        "loading:2.5;fadein_dur:0.5;fadeout_dur:0.5");
}

const Screen screens[] = {
    {"title", R"(until "点击开始"
wait 2)"},
    {"attic", R"(tap "点击开始"
until "哎呀，门没锁！快进来，外面风大。"
wait 2
tap MainDialogue/Box
until "锅里的汤刚热好——不是喝的那种，是听的那种。"
wait 2
tap MainDialogue/Box
wait 2)"},
    {"chapters", R"(tap "主持人"
advance "来碗汤吧"
tap "来碗汤吧"
advance "昼之章·其壹"
wait 2)"},
    {"stories", R"(tap "昼之章·其壹"
until "挑一篇你喜欢的故事吧。"
wait 2)"},
    {"puzzle", R"(until "提问"
gone "准备中"
wait 2)"},
    {"questions", R"(tap "提问"
until "请选择要提问的关键词："
wait 2)"},
    {"workshop", R"(until UgcPlayAgreementUI/Frame/Yes
tap UgcPlayAgreementUI/Frame/Yes
until AvatarEditUI/Frame/Yes
tap AvatarEditUI/Frame/Yes
until NotifyDialog/Frame/Cancel
tap NotifyDialog/Frame/Cancel
gone NotifyDialog/Frame/Cancel
until "开着的窗"
wait 2)",
     OpenWorkshop},
};

/// The tap on the stories page that opens the first puzzle.
const char* const openPuzzleTap = R"(tap "1.完美的橱窗")";

/// The game's server and time server on loopback, fresh for each measured run, with the settings that the run's
/// process inherits pointed at them. The settings file lies in `folder`, outside the player folder that the bench
/// empties between runs.
class LocalServices {
public:
    LocalServices(const std::string& puzzles, const fs::path& folder)
        : server(server::LocalServer::Options{.puzzles = puzzles}) {
        server.Start();
        const int ntpPort = timeServer.Start();
        setenv("VRELLIN_SETTINGS", drive::WriteServerSettings("", server.RootUrl(), ntpPort, folder).c_str(), 1);
    }
    ~LocalServices() { unsetenv("VRELLIN_SETTINGS"); }
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

private:
    server::LocalServer server;
    server::NtpResponder timeServer;
};

/// A folder of the bench's own under the temporary folder, gone with the object.
struct ScratchFolder {
    fs::path path;

    ScratchFolder() {
        std::string name = (fs::temp_directory_path() / "vrellin-bench-XXXXXX").string();
        if (!mkdtemp(name.data()))
            throw std::runtime_error("no folder of its own could be made under " + fs::temp_directory_path().string());
        path = name;
    }
    ~ScratchFolder() {
        std::error_code error;
        fs::remove_all(path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

/// The game in this process, on the driver's virtual clock, so that waits of the game pass in frames.
class Game {
public:
    explicit Game(bool drawFrames)
        : deviceClock(engine::DateTime(2026, 3, 14, 2, 0, 0, 0, engine::DateTimeKind::Utc)),
          random(1),
          loop({.window = {.hidden = true}, .drawFrames = drawFrames, .framesPerSecond = 0}),
          driver(loop, frameClock, deviceClock, 1, quiet) {
        engine::Clocks::Install(frameClock, deviceClock, random);
        app::ReplaceBrowser([](const std::string&) {});
        app::StartGame().Forget();
    }
    ~Game() { app::StopGame(); }

    /// One frame; answers its wall time in seconds, and keeps its CPU time on the game's thread.
    double Frame(bool redraw = false) {
        if (redraw)
            loop.GetWindow().Invalidate();
        frameClock.Advance(std::chrono::nanoseconds(16'666'667));
        const double cpu = ThreadCpuSeconds();
        const auto start = Clock::now();
        loop.RunFrame();
        lastCpu = ThreadCpuSeconds() - cpu;
        return Seconds(Clock::now() - start);
    }
    /// The CPU time of the last frame on the game's thread, in seconds.
    double LastFrameCpu() const { return lastCpu; }

    void Play(const std::string& text) {
        const auto steps = drive::ParseScript(text, "bench.play", drive::ReadFileText);
        if (!driver.Play(steps))
            throw std::runtime_error("the bench could not play its steps:\n" + quiet.str());
    }

    /// Runs frames until `target` is seen.
    void FramesUntil(const drive::Target& target) {
        while (drive::SceneQuery::Find(target).empty())
            Frame();
    }

    engine::GameLoop& Loop() { return loop; }

private:
    engine::VirtualFrameClock frameClock;
    engine::VirtualDeviceClock deviceClock;
    engine::DefaultRandom random;
    engine::LogCapture log{true};
    engine::GameLoop loop;
    std::ostringstream quiet;
    drive::Driver driver;
    double lastCpu = 0;
};

void Reach(Game& game, const Screen& screen) {
    if (screen.enter)
        screen.enter();
    game.Play(screen.steps);
}

/// The 99th percentile of frame times on a screen, over `count` frames right after it was reached: of their wall
/// time, and of their CPU time on the game's thread, which other programs on a busy machine do not stretch.
std::pair<double, double> FrameP99(Game& game, int count, bool redraw) {
    std::vector<double> times;
    std::vector<double> cpu;
    for (int i = 0; i < count; ++i) {
        times.push_back(game.Frame(redraw));
        cpu.push_back(game.LastFrameCpu());
    }
    return {bench::Percentile(times, 0.99), bench::Percentile(cpu, 0.99)};
}

/// The share of a core the game takes on a screen, paced as the game runs and with nothing asking for a redraw.
double PacedCpu(Game& game, int frames) {
    game.Loop().SetFrameRate(60);
    game.Frame();
    const double cpu = CpuSeconds();
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i)
        game.Frame();
    const double share = (CpuSeconds() - cpu) / Seconds(Clock::now() - start);
    game.Loop().SetFrameRate(0);
    return share;
}

/// Only as far as the first picture of the loading screen.
void MeasureStart() {
    Game game(true);
    game.FramesUntil({"准备中", true});
    std::cout << "mark picture" << std::endl;
}

/// Saves `count` puzzles of the player's own, as the workshop's editor leaves them.
void SeedOwnPuzzles(int count) {
    Game game(false);
    game.Play(fmt::format("until \"点击开始\"\nconsole ugcimport Samples/{}", ownSample));
    const auto& store = PersistentUgcData::Instance();
    const fs::path saved = *store.GetUgcItemDir(ownSample, UgcSource::Mine);
    for (int i = 1; i < count; ++i)
        fs::copy(saved, saved.parent_path() / NewUgcKey(), fs::copy_options::recursive);
}

/// Draws every frame, as when something moves: memory, whole frames and a screen where nothing moves, on the first
/// `count` screens.
void MeasureDrawn(int frames, int count) {
    Game game(true);
    for (const Screen& screen : std::span(screens).first(std::min<std::size_t>(count, std::size(screens)))) {
        if (std::string_view(screen.name) == "puzzle")
            game.Play(openPuzzleTap);
        Reach(game, screen);
        Figure(std::string("frame.") + screen.name, FrameP99(game, frames, true).first);
        Figure(std::string("idle.") + screen.name, PacedCpu(game, frames));
        if (std::string_view(screen.name) == "title" || std::string_view(screen.name) == "puzzle" ||
            std::string_view(screen.name) == "workshop") {
            Figure(std::string("rss.") + screen.name, double(bench::ResidentKilobytes()));
            const auto parts = bench::ResidentBreakdown();
            Figure(std::string("anon.") + screen.name, double(parts.anonymous));
            Figure(std::string("files.") + screen.name, double(parts.files));
            Figure(std::string("allocated.") + screen.name, double(parts.allocated));
        }
    }
}

/// Enters the first puzzle from the stories page. Its fades and its stated loading wait pass on the virtual clock
/// as frames of the screens they cover; what a frame costs beyond the median frame of the way is the entering.
void MeasureEntering(Game& game) {
    const auto tapStart = Clock::now();
    const double tapCpuStart = ThreadCpuSeconds();
    game.Play(openPuzzleTap);
    const double tap = Seconds(Clock::now() - tapStart);
    const double tapCpu = ThreadCpuSeconds() - tapCpuStart;
    std::vector<double> times;
    std::vector<double> cpu;
    const auto start = Clock::now();
    while (drive::SceneQuery::Find({"提问", true}).empty() || !drive::SceneQuery::Find({"准备中", true}).empty()) {
        times.push_back(game.Frame());
        cpu.push_back(game.LastFrameCpu());
    }
    Figure("enter.wall", tap + Seconds(Clock::now() - start));
    Figure("enter.frames", double(times.size()));
    Figure("enter.puzzle", tap + bench::WorkBeyondMedian(times));
    Figure("enter.puzzle.cpu", tapCpu + bench::WorkBeyondMedian(cpu));
}

/// Lays out and batches without drawing: the game's own work each frame, entering a puzzle, and memory over many.
void MeasureWork(int puzzles, int frames) {
    Game game(false);
    for (const Screen& screen : screens) {
        if (std::string_view(screen.name) == "puzzle")
            MeasureEntering(game);
        Reach(game, screen);
        const auto [wall, cpu] = FrameP99(game, frames, false);
        Figure(std::string("work.") + screen.name, wall);
        Figure(std::string("workcpu.") + screen.name, cpu);
    }
    // Each puzzle in turn, straight from the one before, as the story page opens them.
    for (int number = 1; number <= puzzles; ++number) {
        GlobalBehavior::Instance()->LoadSceneAndRunScenario("Zuro", SceneLoadMode::None,
                                                            fmt::format(":{};loading:2.5", number));
        game.Play(bench::PuzzleShownSteps);
        if (number == 1) {
            Figure("rss.puzzles.1", double(bench::ResidentKilobytes()));
            Figure("glyphPages.1", engine::GlyphAtlas::Shared().PageCount());
        }
    }
    Figure("rss.puzzles.n", double(bench::ResidentKilobytes()));
    Figure("glyphPages.n", engine::GlyphAtlas::Shared().PageCount());
    Figure("puzzles", puzzles);
}

/// Empties the player folder for the next run. A folder that the bench did not make is left alone, so that a
/// mistyped --home costs no one's files.
bool ClearPlayerFolder(const fs::path& home) {
    const fs::path mark = home / ".vrellin-bench";
    std::error_code error;
    if (fs::exists(home, error) && !fs::is_empty(home, error) && !fs::exists(mark, error)) {
        std::cerr << "vrellin-bench: " << home.string() << " holds files the bench did not make; give another --home\n";
        return false;
    }
    fs::remove_all(home, error);
    fs::create_directories(home, error);
    std::ofstream{mark};
    return !error;
}

struct Options {
    fs::path home = fs::temp_directory_path() / "vrellin-bench";
    std::string server = "data/Samples";
    int puzzles = 64;
    int own = 1000;
    int published = 10'000;
    int starts = 3;
    int frames = 240;
    int drawn = int(std::size(screens));
};

int Child(const std::string& mode, const Options& options) {
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    engine::SetPlayerFolder(options.home);
    try {
        if (mode == "start")
            MeasureStart();
        else if (mode == "seed")
            SeedOwnPuzzles(options.own);
        else if (mode == "draw")
            MeasureDrawn(options.frames, options.drawn);
        else
            MeasureWork(options.puzzles, options.frames);
    } catch (const std::exception& error) {
        std::cerr << "vrellin-bench: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::optional<std::string> child;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string word = argv[i];
        const std::string value = argv[i + 1];
        if (word == "--home")
            options.home = value;
        else if (word == "--server")
            options.server = value;
        else if (word == "--puzzles")
            options.puzzles = std::atoi(value.c_str());
        else if (word == "--own")
            options.own = std::atoi(value.c_str());
        else if (word == "--published")
            options.published = std::atoi(value.c_str());
        else if (word == "--starts")
            options.starts = std::max(1, std::atoi(value.c_str()));
        else if (word == "--frames")
            options.frames = std::max(1, std::atoi(value.c_str()));
        else if (word == "--drawn")
            options.drawn = std::max(1, std::atoi(value.c_str()));
        else if (word == "--child")
            child = value;
    }
    // The bare window and the game draw on the same driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (child)
        return Child(*child, options);
    std::error_code error;
    if (!fs::is_directory(options.server, error)) {
        std::cerr << "vrellin-bench: " << options.server
                  << ": no such folder of puzzles; run it from the checkout or give --server\n";
        return 1;
    }
    options.server = fs::canonical(options.server).string();

    const fs::path self = fs::canonical("/proc/self/exe");
    const std::string floorProgram = (self.parent_path() / "vrellin-bench-floor").string();
    std::string errors;
    bool measured = true;
    const auto run = [&](const std::vector<std::string>& command) {
        auto result = bench::RunMeasured(command);
        measured = measured && result.ok;
        errors += result.errors;
        return result;
    };
    const auto timedStarts = [&](const std::function<bench::Run()>& once) {
        std::vector<bench::Run> runs;
        for (int i = 0; i < options.starts; ++i)
            runs.push_back(once());
        return bench::Median(runs);
    };

    if (!ClearPlayerFolder(options.home))
        return 1;
    bench::Figures figures;
    try {
        const ScratchFolder scratch;
        const auto game = [&](const std::string& mode) {
            const LocalServices services(options.server, scratch.path);
            return run({self.string(), "--child", mode, "--home", options.home.string(), "--puzzles",
                        std::to_string(options.puzzles), "--own", std::to_string(options.own), "--frames",
                        std::to_string(options.frames), "--drawn", std::to_string(options.drawn)});
        };
        figures.floor = timedStarts([&] { return run({floorProgram}); });
        // Every start finds the folder as the one before left it, as a player's second start does.
        figures.start = timedStarts([&] { return game("start"); });
        game("seed");
        figures.startOwn = timedStarts([&] { return game("start"); });
        ClearPlayerFolder(options.home);
        figures.drawn = game("draw");
        ClearPlayerFolder(options.home);
        figures.worked = game("work");
        ClearPlayerFolder(options.home);
    } catch (const std::exception& failure) {
        std::cerr << "vrellin-bench: " << failure.what() << '\n';
        return 1;
    }
    figures.own = options.own;
    figures.published = options.published;
    figures.search = bench::TimeSearchAndSort(options.published);
    if (!measured) {
        std::cerr << "vrellin-bench: a measuring run failed\n" << errors;
        return 1;
    }
    std::cout << bench::Report(figures);
    return 0;
}
