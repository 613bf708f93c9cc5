#include "engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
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
    return spdlog::level::err;
}

} // namespace

void Log::Write(LogLevel level, std::string_view text) {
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
