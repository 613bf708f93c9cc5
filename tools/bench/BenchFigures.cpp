/*
 * Starts measuring processes, gathers the figures they print, and turns them into a table of
 * results beside their targets. RunMeasured makes a Run from one process's output, Median folds
 * repeated runs into one, and Report reads the runs by figure name, so those names must match what
 * the measured programs print. Times are kept in seconds and memory in kilobytes until Report
 * scales them for display. The memory readers look at the calling process, so a measured program
 * has to call them itself, while TimeSearchAndSort does its work directly in the caller.
 */
#include "BenchFigures.h"

#include "workshop/UGC/OnlineZuroQuery.h"

#include <fmt/format.h>

#include <malloc.h>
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

// NaN makes every comparison with a target false, so a missing figure shows up in the report as
// MISSED instead of passing as 0. The lookup adds no entry to the map.
double Run::operator[](const std::string& name) const {
    const auto found = figures.find(name);
    return found == figures.end() ? std::numeric_limits<double>::quiet_NaN() : found->second;
}

Run RunMeasured(const std::vector<std::string>& command) {
    Run run;
    int out[2];
    // Without a pipe the run comes back with ok still false and no figures.
    if (pipe(out) != 0)
        return run;
    // Made before the fork: the bench runs servers on threads, and the child may only exec.
    std::vector<char*> arguments;
    // The pointers borrow the text of `command`, which has to stay unchanged until the child has
    // called execv.
    for (const auto& word : command)
        arguments.push_back(const_cast<char*>(word.c_str()));
    // execv finds the end of the argument list by this null pointer.
    arguments.push_back(nullptr);
    // Taken before the fork, so that creating and loading the process counts towards each mark.
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(arguments[0], arguments.data());
        // Reached only when execv fails. _exit skips the exit handlers and the stdio buffers
        // copied from the parent, and the nonzero code makes the run not ok.
        _exit(127);
    }
    // The parent's copy of the write end must go, or the reads below would never meet the end of
    // the output after the child exits.
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, lines)) {
        const std::string line = buffer;
        // The length check asks for at least one character between "mark " and the line break.
        // "mark picture\n" has 13 characters, so the name is the 7 from position 5.
        if (line.starts_with("mark ") && line.size() > 6) {
            const std::string name = line.substr(5, line.size() - 6);
            // The first mark of a name counts and later ones are ignored, whereas a repeated
            // figure replaces the earlier value.
            if (!run.figures.contains(name))
                run.figures[name] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        } else if (line.starts_with("figure ")) {
            std::istringstream words(line.substr(7));
            std::string name;
            double value = 0;
            // A line without both a name and a number is skipped.
            if (words >> name >> value)
                run.figures[name] = value;
        }
    }
    std::fclose(lines);
    int status = 0;
    // Called only once the output has ended, so the child cannot be stuck on a full pipe while the
    // parent waits for it.
    waitpid(child, &status, 0);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // The status is the raw value from waitpid, not the exit code: on Linux an exit code of 1
    // reads as 256 here.
    if (!run.ok)
        run.errors = fmt::format("{} ended with status {}\n", command[0], status);
    return run;
}

Run Median(const std::vector<Run>& runs) {
    Run median;
    // No runs at all counts as a failure; otherwise a single failed run is enough to clear ok.
    median.ok = !runs.empty();
    std::map<std::string, std::vector<double>> values;
    for (const Run& run : runs) {
        median.ok = median.ok && run.ok;
        median.errors += run.errors;
        for (const auto& [name, value] : run.figures)
            values[name].push_back(value);
    }
    // For an even number of runs this is the lower of the two middle values, not their mean: 1.0
    // and 2.0 give 1.0.
    for (auto& [name, each] : values)
        median.figures[name] = Percentile(each, 0.5);
    return median;
}

// Takes its values by copy, so sorting leaves the caller's order alone. For 240 values and rank
// 0.99 the product 237.6 rounds up to 238, which is index 237: the two largest are passed over.
double Percentile(std::vector<double> values, double rank) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::ceil(rank * double(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

// Times under the median add nothing rather than offsetting the slow ones. For 2, 2, 2, 3 and 10
// the median is 2 and the result 1 + 8 = 9.
double WorkBeyondMedian(const std::vector<double>& times) {
    const double median = Percentile(times, 0.5);
    double beyond = 0;
    for (const double time : times)
        beyond += std::max(0.0, time - median);
    return beyond;
}

namespace {

/// The value of a line "NAME: VALUE kB" of /proc/self/status; 0 when there is none.
long StatusKilobytes(std::string_view name) {
    std::ifstream status("/proc/self/status");
    // The colon must follow the name directly, so a longer field name with the same beginning does
    // not match. stol skips the blanks before the number and stops at " kB".
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(name) && line.size() > name.size() && line[name.size()] == ':')
            return std::stol(line.substr(name.size() + 1));
    return 0;
}

} // namespace

long ResidentKilobytes() {
    return StatusKilobytes("VmRSS");
}

ResidentParts ResidentBreakdown() {
    // glibc reports bytes in use in its heap and, separately, in blocks it mapped directly; their
    // sum over 1024 matches the kilobytes of the other parts. Freed memory that the heap still
    // holds is part of anonymous but not of allocated.
    const struct mallinfo2 heap = mallinfo2();
    return {.anonymous = StatusKilobytes("RssAnon"),
            .files = StatusKilobytes("RssFile") + StatusKilobytes("RssShmem"),
            .allocated = static_cast<long>((heap.uordblks + heap.hblkhd) / 1024)};
}

double TimeSearchAndSort(int count) {
    using namespace QKNetwork::RemoteResources;
    UgcStoryIndexTable index;
    UgcStorySortRefTable refs;
    std::vector<std::string> liked;
    const char* const words[] = {"门铃", "橱窗", "贺卡", "雪人", "电话", "车票", "窗户", "钥匙"};
    for (int i = 0; i < count; ++i) {
        // The product is unsigned and wraps round, which scatters the ids instead of leaving them
        // in ascending order; the last group holds i itself and keeps each id unique.
        const std::string uid = fmt::format("{:08x}-0000-4000-8000-{:012x}", i * 2654435761u, i);
        UgcStoryIndexTableEntry entry;
        entry.uid = uid;
        entry.author = fmt::format("作者{}", i % 997);
        // The word changes with each entry here and more slowly in the description. Entry 8 has 门铃
        // in its title, and 橱窗 and then 门铃 in its description.
        entry.storyTitle = fmt::format("{}的第{}个秘密", words[i % 8], i);
        entry.storyDescription = fmt::format("那天晚上，{}旁边站着一个人，他一句话也没说。第二天，{}不见了。{}",
                                             words[(i / 8) % 8], words[(i / 64) % 8], std::string(120, 'x'));
        // Every third entry is English, so the filter below turns some rows away.
        entry.locale = i % 3 == 0 ? "en" : "zh-CN";
        index.details.insert_or_assign(uid, std::move(entry));
        // Likes take at most 500 different values and subscriptions 13, so with many entries the
        // sort meets plenty of ties.
        refs.details.insert_or_assign(uid, {.likes = int(i * 7919 % 500),
                                            .subscriptions = i % 13,
                                            .updatedTime = 1'700'000'000 + (i * 104'729) % 10'000'000});
        if (i % 97 == 0)
            liked.push_back(uid);
    }
    const auto chinese = [](const UgcStoryIndexTableEntry& entry) { return entry.locale == "zh-CN"; };
    // Two keywords, three sort orders and two directions make twelve cases; the slowest case is
    // the result.
    double worst = 0;
    for (const std::string keyword : {"", "门铃"})
        for (const auto type : {OnlineZuroQuery::SortType::UpdateTime, OnlineZuroQuery::SortType::Like,
                                OnlineZuroQuery::SortType::Subscription})
            for (const bool ascending : {false, true}) {
                std::vector<double> rounds;
                for (int round = 0; round < 5; ++round) {
                    const auto start = std::chrono::steady_clock::now();
                    // Queried anew in each round, so the sort never starts from rows that an
                    // earlier round already put in order.
                    auto rows = OnlineZuroQuery::Query(&index, keyword, chinese);
                    OnlineZuroQuery::Sort(rows, type, ascending, &refs, liked);
                    rounds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
                }
                // The median of five rounds is the third fastest, so one or two disturbed rounds
                // do not decide the figure.
                worst = std::max(worst, Percentile(rounds, 0.5));
            }
    return worst;
}

namespace {

/// The worst of the figures that start with `prefix`, and the screen it was on.
std::pair<double, std::string> Worst(const Run& run, const std::string& prefix) {
    // With >= a figure of 0 still puts its screen's name in place of "none", and of equal figures
    // the last by name wins.
    std::pair<double, std::string> worst{0, "none"};
    for (const auto& [name, value] : run.figures)
        if (name.starts_with(prefix) && value >= worst.first)
            worst = {value, name.substr(prefix.size())};
    return worst;
}

/// The screen that takes the least of a core while nothing is asked of it.
std::pair<double, std::string> Stillest(const Run& run) {
    // The starting value lies far above any share of a core, so without idle figures the target
    // counts as missed.
    std::pair<double, std::string> least{1e9, "none"};
    for (const auto& [name, value] : run.figures)
        if (name.starts_with("idle.") && value < least.first)
            least = {value, name.substr(5)};
    return least;
}

std::string Line(const std::string& what, const std::string& measured, const std::string& target, bool met) {
    return fmt::format("{:<44} {:>30}   {:<24} {}\n", what, measured, target, met ? "met" : "MISSED");
}

} // namespace

std::string Report(const Figures& figures) {
    const Run& drawn = figures.drawn;
    const Run& worked = figures.worked;
    std::string text = fmt::format("{:<44} {:>30}   {:<24}\n", "what", "measured", "target");
    // Seconds from process start to the "mark picture" line, taken the same way for the bare
    // window and for the game.
    const double floorStart = figures.floor["picture"];
    const double start = figures.start["picture"];
    text += Line("start to first picture",
                 fmt::format("{:.3f} s ({:.2f}x floor {:.3f} s)", start, start / floorStart, floorStart),
                 "at most 2.5x the floor", start <= 2.5 * floorStart);
    // Kilobytes to megabytes. With a floor of 40 MB, a place at 70 MB is 1.75x and meets the
    // target.
    const double floorRss = figures.floor["rss"] / 1024;
    for (const char* place : {"title", "puzzle", "workshop"}) {
        // A screen that the drawing run did not reach has no figure, so its row shows nan and
        // MISSED.
        const double rss = drawn[fmt::format("rss.{}", place)] / 1024;
        text += Line(fmt::format("resident memory, {}", place),
                     fmt::format("{:.0f} MB ({:.2f}x floor {:.0f} MB)", rss, rss / floorRss, floorRss),
                     "at most 2x the floor", rss <= 2 * floorRss);
        text +=
            fmt::format("  {:.0f} MB anonymous, {:.0f} MB of it allocated; {:.0f} MB mapped files\n",
                        drawn[fmt::format("anon.{}", place)] / 1024, drawn[fmt::format("allocated.{}", place)] / 1024,
                        drawn[fmt::format("files.{}", place)] / 1024);
    }
    // Read after the first puzzle and again after the last, in one process. Growth from 200 MB to
    // 215 MB is +7.5 % and meets the target.
    const double first = worked["rss.puzzles.1"] / 1024;
    const double many = worked["rss.puzzles.n"] / 1024;
    text += Line(fmt::format("memory after {:.0f} puzzles vs the first", worked["puzzles"]),
                 fmt::format("{:.0f} MB vs {:.0f} MB ({:+.1f} %, glyph pages {:.0f} vs {:.0f})", many, first,
                             (many / first - 1) * 100, worked["glyphPages.n"], worked["glyphPages.1"]),
                 "within 10 %", many <= first * 1.1);
    // The dot in the prefix keeps the "workcpu." figures out of this search.
    const auto [work, workScreen] = Worst(worked, "work.");
    text += Line(fmt::format("own work a frame, p99, worst ({})", workScreen), fmt::format("{:.2f} ms", work * 1000),
                 "2 ms", work <= 0.002);
    const auto [workCpu, workCpuScreen] = Worst(worked, "workcpu.");
    text += Line(fmt::format("  the same in CPU time ({})", workCpuScreen), fmt::format("{:.2f} ms", workCpu * 1000),
                 "2 ms", workCpu <= 0.002);
    const auto [frame, frameScreen] = Worst(drawn, "frame.");
    text += Line(fmt::format("whole frame 1280x720, p99, worst ({})", frameScreen),
                 fmt::format("{:.2f} ms", frame * 1000), "16.7 ms", frame <= 0.0167);
    const auto [still, stillScreen] = Stillest(drawn);
    text += Line(fmt::format("the stillest screen ({})", stillScreen), fmt::format("{:.1f} % of a core", still * 100),
                 "under 5 %", still < 0.05);
    // The target applies to the work beyond the usual frames; the brackets show the whole way with
    // its waits, for comparison.
    const double enter = worked["enter.puzzle"] * 1000;
    text += Line("entering a puzzle, without fades and waits",
                 fmt::format("{:.0f} ms ({:.0f} ms in {:.0f} frames)", enter, worked["enter.wall"] * 1000,
                             worked["enter.frames"]),
                 "150 ms", enter <= 150);
    const double enterCpu = worked["enter.puzzle.cpu"] * 1000;
    text += Line("  the same in CPU time", fmt::format("{:.0f} ms", enterCpu), "150 ms", enterCpu <= 150);
    text += Line(fmt::format("search and sort of {} published", figures.published),
                 fmt::format("{:.1f} ms", figures.search * 1000), "50 ms", figures.search <= 0.05);
    // The target is the difference between the two medians, not a ratio, so a slow machine can
    // miss it more easily.
    const double own = figures.startOwn["picture"];
    text += Line(fmt::format("start with {} own puzzles vs none", figures.own),
                 fmt::format("{:.3f} s vs {:.3f} s ({:+.3f} s)", own, start, own - start), "at most 1 s more",
                 own - start <= 1);
    text += "per screen, own work p99 (ms) / in CPU time (ms) / whole frame p99 (ms) / share of a core at 60 frames a "
            "second:\n";
    // The rows follow the working run's screens in order of name; a screen the drawing run left
    // out shows nan in the last two columns.
    for (const auto& [name, value] : worked.figures)
        if (name.starts_with("work."))
            text += fmt::format("  {:<12} {:>8.2f} / {:>8.2f} / {:>8.2f} / {:>5.1f} %\n", name.substr(5), value * 1000,
                                worked["workcpu." + name.substr(5)] * 1000, drawn["frame." + name.substr(5)] * 1000,
                                drawn["idle." + name.substr(5)] * 100);
    return text;
}

// The loading text has to appear before its going is awaited; otherwise the steps could be met by
// the previous puzzle, still on screen. The extern declaration in the header gives this constant
// external linkage, which a const at namespace scope does not have by itself.
const char* const PuzzleShownSteps = R"(until "准备中"
gone "准备中"
until "提问")";

} // namespace bench
