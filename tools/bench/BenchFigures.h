#pragma once

#include <map>
#include <string>
#include <vector>

namespace bench {

/// What one measuring process told: its named figures, and the moments of its marks.
struct Run {
    bool ok = false;
    /// Lines "figure NAME VALUE" by name, and lines "mark NAME" as seconds from the start of the process.
    std::map<std::string, double> figures;
    std::string errors;

    /// The figure, or NaN when the run did not give it.
    double operator[](const std::string& name) const;
};

/// Starts `command` and reads its lines "mark NAME" and "figure NAME VALUE" as they come, timing the marks from the
/// moment the process was started.
Run RunMeasured(const std::vector<std::string>& command);

/// Each figure's median over the runs that gave it; ok when every run was.
Run Median(const std::vector<Run>& runs);

/// The nearest-rank percentile, `rank` in (0, 1]; 0 for no values.
double Percentile(std::vector<double> values, double rank);

/// How much longer than the median of `times` the frames took, added up: the work of a change that a few frames
/// carry while the others only show it fading.
double WorkBeyondMedian(const std::vector<double>& times);

/// This process's resident memory, in kilobytes.
long ResidentKilobytes();

/// The worst of a few rounds of the workshop's search for a keyword and its sort, each way, over `count` published
/// puzzles; in seconds.
double TimeSearchAndSort(int count);

/// Everything the report shows.
struct Figures {
    Run floor;
    /// Starts on an empty player folder, and on one with `own` puzzles of the player's own.
    Run start, startOwn;
    /// Drawing every frame, and only working.
    Run drawn, worked;
    int own = 0;
    int published = 0;
    double search = 0;
};

/// The table of figures beside their targets and the floor.
std::string Report(const Figures& figures);

/// Waits for a puzzle that is loading to stand ready for questions.
extern const char* const PuzzleShownSteps;

} // namespace bench
