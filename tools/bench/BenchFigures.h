#pragma once

#include <map>
#include <string>
#include <vector>

namespace bench {

/// What one measuring process told: when it showed its first picture, and its named figures.
struct Run {
    bool ok = false;
    /// From the start of the process to its line "picture"; negative when it printed none.
    double firstPicture = -1;
    std::map<std::string, double> figures;
    std::string errors;

    /// The figure, or NaN when the run did not give it.
    double operator[](const std::string& name) const;
};

/// Starts `command` and reads its lines "picture" and "figure NAME VALUE" as they come, timing the first from the
/// moment the process was started.
Run RunMeasured(const std::vector<std::string>& command);

/// The nearest-rank percentile, `rank` in (0, 1]; 0 for no values.
double Percentile(std::vector<double> values, double rank);

/// This process's resident memory, in kilobytes.
long ResidentKilobytes();

/// The table of figures beside their targets and the floor.
std::string Report(const Run& floor, const Run& drawn, const Run& worked);

/// Waits for a puzzle that is loading to stand ready for questions.
extern const char* const PuzzleShownSteps;

} // namespace bench
