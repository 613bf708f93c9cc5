/*
 * Sends a log line to a bounded history, to the innermost live capture and to spdlog's stderr
 * logger. `Log::Write` does this in that order, so a line swallowed by a quiet capture can still
 * be read from the history through a cursor. The history and the captures each have their own
 * mutex, and the two are not held together.
 */
#include "engine/Log.h"
#include "engine/LogHistory.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <deque>
#include <mutex>

namespace engine {

namespace {

LogCapture* currentCapture = nullptr;
// Workers log too; the capture is one list.
std::mutex captureMutex;

spdlog::logger& logger() {
    static auto instance = [] {
        auto made = spdlog::stderr_color_mt("vrellin");
        made->set_pattern("%H:%M:%S.%e %^%L%$ %v");
        return made;
    }();
    return *instance;
}

spdlog::level::level_enum toSpdlog(LogLevel level) {
    switch (level) {
    case LogLevel::Message: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    }
    // Reached only by a value outside the enum, which is then logged as an error.
    return spdlog::level::err;
}

std::mutex historyMutex;
std::deque<LogEntry> history;
std::uint64_t written = 0;

void remember(LogLevel level, std::string_view text) {
    std::lock_guard lock(historyMutex);
    history.push_back({level, std::string(text)});
    if (history.size() > LogHistory::Kept)
        history.pop_front();
    ++written;
}

} // namespace

std::vector<LogEntry> LogHistory::Since(std::uint64_t& cursor) {
    std::lock_guard lock(historyMutex);
    // The number of the oldest kept line. With 250 written and 200 kept it is 50: a cursor of 20
    // is clamped to 50 and gets all 200, while a cursor of 240 skips 190 and gets the last 10.
    const std::uint64_t first = written - history.size();
    std::vector<LogEntry> lines(
        history.begin() + static_cast<std::ptrdiff_t>(std::clamp(cursor, first, written) - first), history.end());
    cursor = written;
    return lines;
}

std::uint64_t LogHistory::Now() {
    std::lock_guard lock(historyMutex);
    return written;
}

void Log::Write(LogLevel level, std::string_view text) {
    remember(level, text);
    {
        std::lock_guard lock(captureMutex);
        if (currentCapture) {
            currentCapture->entries.push_back({level, std::string(text)});
            if (currentCapture->quiet)
                return;
        }
    }
    logger().log(toSpdlog(level), text);
}

LogCapture::LogCapture(bool quiet) : outer(currentCapture), quiet(quiet) {
    std::lock_guard lock(captureMutex);
    outer = currentCapture;
    currentCapture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(captureMutex);
    // Captures form a stack through `outer`, so they must end in the reverse order of their
    // creation; otherwise this could restore one that is already gone.
    currentCapture = outer;
}

std::size_t LogCapture::Count(LogLevel level) const {
    return std::ranges::count(entries, level, &LogEntry::level);
}

bool LogCapture::Contains(LogLevel level, std::string_view part) const {
    return std::ranges::any_of(entries, [&](const LogEntry& entry) {
        return entry.level == level && entry.text.find(part) != std::string::npos;
    });
}

} // namespace engine
