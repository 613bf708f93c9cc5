#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace drive {

enum class Verb { Tap, Until, Gone, Advance, Drag, Hold, Type, Key, Wait, Clock, Tree, Shot, Window, Console, Monkey };

/// What a step points at: the tail of an object's path, or a visible text when written in double quotes.
struct Target {
    std::string name;
    bool isText = false;

    bool operator==(const Target&) const = default;
};

/// One line of a play, with its place for messages. Includes are already spliced in.
struct Step {
    Verb verb;
    std::vector<Target> targets;
    /// The text to type, the console line, the key's name, the screenshot's file or the window's size.
    std::string text;
    /// Seconds for wait, clock and hold; the count for monkey.
    double amount = 0;
    std::string file;
    int line = 0;
    std::string source;

    /// "first-puzzle.play:12: tap KeywordYesNO/KeywordYes"
    std::string Where() const;
};

/// A fault in a play, naming its file and line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads a file named by an include, relative to the file that includes it; absent when there is none.
using IncludeReader = std::function<std::optional<std::string>(const std::filesystem::path&)>;

/// Parses a play. `include FILE` splices in another play; a file that includes itself, directly or not, is an error.
std::vector<Step> ParseScript(const std::string& text, const std::filesystem::path& file, const IncludeReader& read);

/// A window's size in pixels, written "1600x720".
struct WindowSize {
    int width = 0;
    int height = 0;
};

/// Absent unless both sides are whole numbers from 1 to 8192.
std::optional<WindowSize> ParseWindowSize(const std::string& text);

/// Reads includes from the disk.
std::optional<std::string> ReadFileText(const std::filesystem::path& path);

} // namespace drive
