#pragma once

#include "engine/Log.h"

#include <cstdint>
#include <vector>

namespace engine {

/// The last lines of the log, for an in-game console to show.
class LogHistory {
public:
    static constexpr std::size_t Kept = 200;
    /// The lines logged from `cursor` on, at most the kept ones; moves `cursor` past them. A cursor of 0 reads all
    /// that is kept.
    static std::vector<LogEntry> Since(std::uint64_t& cursor);
    /// The cursor of the next line to come.
    static std::uint64_t Now();
};

} // namespace engine
