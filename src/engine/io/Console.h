#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The debug console: named commands that take words and answer a text.
class Console {
public:
    using Command = std::function<std::string(std::span<const std::string> arguments)>;

    struct Entry {
        std::string name;
        std::string help;
        Command run;
    };

    static Console& Instance();

    /// A later command of the same name replaces the earlier.
    void Register(std::string name, std::string help, Command run);
    void Unregister(std::string_view name);
    /// Runs one line: the command's name, then its words; quotes keep spaces, a backslash the next character.
    /// An unknown command or a failure answers its message instead.
    std::string Execute(std::string_view line);
    const std::vector<Entry>& Commands() const { return commands; }

    /// The words of a line, as `Execute` splits it.
    static std::vector<std::string> Split(std::string_view line);

private:
    Console();

    std::vector<Entry> commands;
};

} // namespace engine
