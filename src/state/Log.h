/*
 * Formats lines at three levels and hands them to one private function, which a living `Capture`
 * diverts into its own list.
 */
#pragma once

#include <fmt/format.h>
#include <string>
#include <vector>

/// The game state's log lines. Tests read them back through `Capture`.
struct Log {
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    /// Collects every line while it lives, instead of printing them.
    class Capture {
    public:
        Capture();
        ~Capture();
        // Not copyable, because the active capture is registered by its address.
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<Line>& Lines() const { return lines; }
        // Needs the exact level and looks for `part` anywhere in the text; an empty `part` matches
        // any line of that level.
        bool Contains(Level level, const std::string& part) const;

    private:
        std::vector<Line> lines;
        // The capture that was active when this one was made, or null; it becomes active again
        // afterwards.
        Capture* previous;
    };

private:
    static void write(Level level, std::string text);
};
