/*
 * Keeps a sorted list of named commands and runs them from typed lines. Execute splits the line
 * into words, looks up the first as the command and hands it the rest. Unknown names and standard
 * exceptions come back as text, so the caller has one answer to show in each case.
 */
#include "engine/io/Console.h"

#include "engine/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace engine {

Console& Console::Instance() {
    static Console console;
    return console;
}

Console::Console() {
    Register("help", "lists the commands", [this](std::span<const std::string>) {
        std::string list;
        for (const auto& entry : commands)
            list += fmt::format("{} - {}\n", entry.name, entry.help);
        return list;
    });
}

void Console::Register(std::string name, std::string help, Command run) {
    // Removing the old entry first keeps names unique; sorting afterwards gives help its
    // alphabetical order.
    Unregister(name);
    commands.push_back({std::move(name), std::move(help), std::move(run)});
    std::ranges::sort(commands, {}, &Entry::name);
}

void Console::Unregister(std::string_view name) {
    std::erase_if(commands, [name](const Entry& entry) { return entry.name == name; });
}

std::vector<std::string> Console::Split(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    // Tells an empty quoted word from no word: `say ""` gives two words, the second empty.
    bool inWord = false;
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Checked before quotes, so a backslash also escapes inside them; at the line's end it
        // stands for itself.
        if (c == '\\' && i + 1 < line.size()) {
            word += line[++i];
            inWord = true;
        } else if (quote) {
            if (c == quote)
                quote = 0;
            else
                word += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
            inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord)
                words.push_back(std::exchange(word, {}));
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // An unclosed quote simply ends with the line.
    if (inWord)
        words.push_back(word);
    return words;
}

std::string Console::Execute(std::string_view line) {
    auto words = Split(line);
    if (words.empty())
        return {};
    auto found = std::ranges::find(commands, words.front(), &Entry::name);
    if (found == commands.end())
        return fmt::format("unknown command '{}'", words.front());
    // The command may register or remove commands while it runs.
    auto run = found->run;
    try {
        return run(std::span<const std::string>(words).subspan(1));
    } catch (const std::exception& error) {
        return fmt::format("{}: {}", words.front(), error.what());
    }
}

} // namespace engine
