// vrellin-bench [--home DIR] [--puzzles N]
// Measures the game beside a bare SDL and OpenGL ES window on the same machine and driver, and prints the figures
// next to their targets. It is a benchmark: it asserts nothing about time, and its exit code only says whether it
// could measure.

#include "BenchFigures.h"
#include "DriveScript.h"
#include "Driver.h"
#include "SceneQuery.h"

#include "app/Boot.h"
#include "app/GameDialogs.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/host/GameLoop.h"
#include "engine/io/Files.h"
#include "state/GlobalBehavior.h"

#include <fmt/format.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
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

/// The screens the frames are measured on, each reached from the one before by a player's steps.
struct Screen {
    const char* name;
    const char* steps;
};

const Screen screens[] = {
    {"title", R"(until "点击开始"
wait 2)"},
    {"attic", R"(tap "点击开始"
until "哎呀，门没锁！快进来，外面风大。"
wait 2
tap MainDialogue/Box
until "锅里的汤刚热好——不是喝的那种，是听的那种。"
wait 2
tap MainDialogue/Box)"},
    {"chapters", R"(tap "主持人"
advance "来碗汤吧"
tap "来碗汤吧"
advance "昼之章·其壹")"},
    {"stories", R"(tap "昼之章·其壹"
until "挑一篇你喜欢的故事吧。")"},
    {"puzzle", R"(tap "1.完美的橱窗"
until "提问"
gone "准备中")"},
    {"questions", R"(tap "提问"
until "请选择要提问的关键词：")"},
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

    /// One frame; answers its wall time in seconds.
    double Frame(bool redraw = false) {
        if (redraw)
            loop.GetWindow().Invalidate();
        frameClock.Advance(std::chrono::nanoseconds(16'666'667));
        const auto start = Clock::now();
        loop.RunFrame();
        return Seconds(Clock::now() - start);
    }

    void Play(const std::string& text) {
        const auto steps = drive::ParseScript(text, "bench.play", drive::ReadFileText);
        if (!driver.Play(steps))
            throw std::runtime_error("the bench could not play its steps:\n" + quiet.str());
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
};

/// The 99th percentile of frame times on a screen, over `count` frames right after it was reached.
double FrameP99(Game& game, int count, bool redraw) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i)
        times.push_back(game.Frame(redraw));
    return bench::Percentile(times, 0.99);
}

/// Draws every frame, as when something moves: the start, memory, whole frames and a screen where nothing moves.
void MeasureDrawn() {
    Game game(true);
    while (drive::SceneQuery::Find({"准备中", true}).empty())
        game.Frame();
    std::cout << "picture" << std::endl;
    for (const Screen& screen : screens) {
        game.Play(screen.steps);
        Figure(std::string("frame.") + screen.name, FrameP99(game, 240, true));
        if (std::string_view(screen.name) == "title") {
            Figure("rss.title", double(bench::ResidentKilobytes()));
            // Paced as the game runs, with nothing asking for a redraw.
            game.Loop().SetFrameRate(60);
            for (int i = 0; i < 30; ++i)
                game.Frame();
            const double cpu = CpuSeconds();
            const auto start = Clock::now();
            for (int i = 0; i < 180; ++i)
                game.Frame();
            Figure("idle.cpu", (CpuSeconds() - cpu) / Seconds(Clock::now() - start));
            game.Loop().SetFrameRate(0);
        }
        if (std::string_view(screen.name) == "puzzle")
            Figure("rss.puzzle", double(bench::ResidentKilobytes()));
    }
}

/// Lays out and batches without drawing: the game's own work each frame, entering a puzzle, and memory over many.
void MeasureWork(int puzzles) {
    Game game(false);
    for (const Screen& screen : screens) {
        if (std::string_view(screen.name) == "puzzle") {
            // Entering runs its fades on the virtual clock, so their frames cost only the work they do.
            const auto start = Clock::now();
            game.Play(screen.steps);
            Figure("enter.puzzle", Seconds(Clock::now() - start));
        } else {
            game.Play(screen.steps);
        }
        Figure(std::string("work.") + screen.name, FrameP99(game, 240, false));
    }
    // Each puzzle in turn, straight from the one before, as the story page opens them.
    for (int number = 1; number <= puzzles; ++number) {
        GlobalBehavior::Instance()->LoadSceneAndRunScenario("Zuro", SceneLoadMode::None,
                                                            fmt::format(":{};loading:2.5", number));
        game.Play(bench::PuzzleShownSteps);
        if (number == 1)
            Figure("rss.puzzles.1", double(bench::ResidentKilobytes()));
    }
    Figure("rss.puzzles.n", double(bench::ResidentKilobytes()));
    Figure("puzzles", puzzles);
}

int Child(const std::string& mode, int puzzles) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    try {
        if (mode == "draw")
            MeasureDrawn();
        else
            MeasureWork(puzzles);
    } catch (const std::exception& error) {
        std::cerr << "vrellin-bench: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string home = (std::filesystem::temp_directory_path() / "vrellin-bench").string();
    int puzzles = 64;
    std::optional<std::string> child;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string word = argv[i];
        if (word == "--home")
            home = argv[i + 1];
        else if (word == "--puzzles")
            puzzles = std::atoi(argv[i + 1]);
        else if (word == "--child")
            child = argv[i + 1];
    }
    if (child) {
        engine::SetPlayerFolder(home);
        return Child(*child, puzzles);
    }

    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    const std::string floorProgram = (self.parent_path() / "vrellin-bench-floor").string();
    const auto floor = bench::RunMeasured({floorProgram});
    const auto work = [&](const std::string& mode) {
        std::filesystem::remove_all(home);
        return bench::RunMeasured(
            {self.string(), "--child", mode, "--home", home, "--puzzles", std::to_string(puzzles)});
    };
    const auto drawn = work("draw");
    const auto worked = work("work");
    if (!floor.ok || !drawn.ok || !worked.ok) {
        std::cerr << "vrellin-bench: a measuring run failed\n" << floor.errors << drawn.errors << worked.errors;
        return 1;
    }
    std::cout << bench::Report(floor, drawn, worked);
    return 0;
}
