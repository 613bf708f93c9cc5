#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Message, Warning, Error };

/// The engine's log, in three levels, written through spdlog. Formats are fmt's: `Log::Info("{} of {}", a, b)`.
class Log {
public:
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Message, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view text);
};

struct LogEntry {
    LogLevel level;
    std::string text;
};

/// Records every line logged while it lives (the innermost capture alone); a test reads them. Captured lines still go
/// to the log unless `quiet`.
class LogCapture {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    std::size_t Count(LogLevel level) const;
    /// True when a line of that level contains `part`.
    bool Contains(LogLevel level, std::string_view part) const;
    void Clear() { entries.clear(); }

private:
    friend class Log;

    std::vector<LogEntry> entries;
    LogCapture* outer;
    bool quiet;
};

} // namespace engine
