/*
 * Sends each line either to the innermost living capture or to spdlog, never to both.
 */
#include "state/Log.h"

#include <spdlog/spdlog.h>

namespace {
Log::Capture* capture = nullptr;
std::vector<Log::Line>* captured = nullptr;
} // namespace

Log::Capture::Capture() : previous(capture) {
    capture = this;
    captured = &lines;
}

Log::Capture::~Capture() {
    // Gives the lines back to the enclosing capture, so nested captures must end in reverse order.
    capture = previous;
    captured = previous ? &previous->lines : nullptr;
}

bool Log::Capture::Contains(Level level, const std::string& part) const {
    for (const auto& line : lines)
        if (line.level == level && line.text.find(part) != std::string::npos)
            return true;
    return false;
}

void Log::write(Level level, std::string text) {
    if (captured) {
        captured->push_back({level, std::move(text)});
        return;
    }
    switch (level) {
    // The text goes in as an argument, so braces in it are not parsed as a format again.
    case Level::Info: spdlog::info("{}", text); break;
    case Level::Warning: spdlog::warn("{}", text); break;
    case Level::Error: spdlog::error("{}", text); break;
    }
}
