#include "BenchFigures.h"

#include <fmt/format.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

namespace bench {

double Run::operator[](const std::string& name) const {
    const auto found = figures.find(name);
    return found == figures.end() ? std::numeric_limits<double>::quiet_NaN() : found->second;
}

Run RunMeasured(const std::vector<std::string>& command) {
    Run run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> arguments;
        for (const auto& word : command)
            arguments.push_back(const_cast<char*>(word.c_str()));
        arguments.push_back(nullptr);
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, lines)) {
        const std::string line = buffer;
        if (line == "picture\n" && run.firstPicture < 0) {
            run.firstPicture = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        } else if (line.starts_with("figure ")) {
            std::istringstream words(line.substr(7));
            std::string name;
            double value = 0;
            if (words >> name >> value)
                run.figures[name] = value;
        }
    }
    std::fclose(lines);
    int status = 0;
    waitpid(child, &status, 0);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok)
        run.errors = fmt::format("{} ended with status {}\n", command[0], status);
    return run;
}

double Percentile(std::vector<double> values, double rank) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::ceil(rank * double(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    return 0;
}

namespace {

/// The worst of the figures that start with `prefix`, and the screen it was on.
std::pair<double, std::string> Worst(const Run& run, const std::string& prefix) {
    std::pair<double, std::string> worst{0, "none"};
    for (const auto& [name, value] : run.figures)
        if (name.starts_with(prefix) && value >= worst.first)
            worst = {value, name.substr(prefix.size())};
    return worst;
}

std::string Line(const std::string& what, const std::string& measured, const std::string& target, bool met) {
    return fmt::format("{:<44} {:>26}   {:<28} {}\n", what, measured, target, met ? "met" : "MISSED");
}

} // namespace

std::string Report(const Run& floor, const Run& drawn, const Run& worked) {
    std::string text = fmt::format("{:<44} {:>26}   {:<28}\n", "what", "measured", "target");
    const double floorRss = floor["rss"] / 1024;
    const double startRatio = drawn.firstPicture / floor.firstPicture;
    text += Line("start to first picture",
                 fmt::format("{:.3f} s ({:.2f}x floor {:.3f} s)", drawn.firstPicture, startRatio, floor.firstPicture),
                 "at most 2.5x the floor", startRatio <= 2.5);
    for (const char* place : {"title", "puzzle"}) {
        const double rss = drawn[fmt::format("rss.{}", place)] / 1024;
        text += Line(fmt::format("resident memory, {}", place),
                     fmt::format("{:.0f} MB ({:.2f}x floor {:.0f} MB)", rss, rss / floorRss, floorRss),
                     "at most 2x the floor", rss <= 2 * floorRss);
    }
    const double first = worked["rss.puzzles.1"] / 1024;
    const double many = worked["rss.puzzles.n"] / 1024;
    text += Line(fmt::format("memory after {:.0f} puzzles vs the first", worked["puzzles"]),
                 fmt::format("{:.0f} MB vs {:.0f} MB ({:+.1f} %)", many, first, (many / first - 1) * 100),
                 "within 10 %", many <= first * 1.1);
    const auto [work, workScreen] = Worst(worked, "work.");
    text += Line(fmt::format("own work a frame, p99, worst ({})", workScreen), fmt::format("{:.2f} ms", work * 1000),
                 "2 ms", work <= 0.002);
    const auto [frame, frameScreen] = Worst(drawn, "frame.");
    text += Line(fmt::format("whole frame 1280x720, p99, worst ({})", frameScreen),
                 fmt::format("{:.2f} ms", frame * 1000), "16.7 ms", frame <= 0.0167);
    const double idle = drawn["idle.cpu"] * 100;
    text +=
        Line("a screen where nothing moves (title)", fmt::format("{:.1f} % of a core", idle), "under 5 %", idle < 5);
    const double enter = worked["enter.puzzle"] * 1000;
    text +=
        Line("entering a puzzle, fades on a virtual clock", fmt::format("{:.0f} ms", enter), "150 ms", enter <= 150);
    text += "per screen, own work / whole frame p99 (ms):\n";
    for (const auto& [name, value] : worked.figures)
        if (name.starts_with("work."))
            text += fmt::format("  {:<12} {:>8.2f} / {:>8.2f}\n", name.substr(5), value * 1000,
                                drawn["frame." + name.substr(5)] * 1000);
    return text;
}

const char* const PuzzleShownSteps = R"(until "准备中"
gone "准备中"
until "提问")";

} // namespace bench
