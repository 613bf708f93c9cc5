#pragma once

#include "core/OrderedMap.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Reads option strings such as "loading:2.5;no_fadein": groups split by ";" or line breaks; a group without a colon
/// is a comma list of flags, one with a colon a command with comma-separated arguments, and one that starts with the
/// colon gives the default argument. Quotes and backslashes protect separators. Parsing never fails.
class CmdOptParser {
public:
    static constexpr std::string_view DEFAULT_COMMAND_KEY = "default";

    CmdOptParser() = default;
    CmdOptParser(std::string_view input);
    CmdOptParser(const std::string& input) : CmdOptParser(std::string_view(input)) {}
    CmdOptParser(const char* input) : CmdOptParser(std::string_view(input ? input : "")) {}

    explicit operator std::string() const { return originalInput; }

    /// True when `opt` is one of the bare flags (case-sensitive).
    bool TryGetOpt(std::string_view opt) const;
    /// The first argument of the command, when it has one.
    std::optional<std::string> TryGetCmdWithArg(std::string_view cmd) const;
    /// A copy of the command's arguments, possibly empty, when the command is present.
    std::optional<std::vector<std::string>> TryGetCmdWithArgList(std::string_view cmd) const;
    std::optional<std::string> GetDefaultArg() const { return TryGetCmdWithArg(DEFAULT_COMMAND_KEY); }
    std::vector<std::string> GetAllCommands() const;
    const std::vector<std::string>& GetAllOptions() const { return options; }
    bool HasAny() const { return !commands.empty() || !options.empty(); }
    const std::string& GetOriginalInput() const { return originalInput; }
    /// A text for logs.
    std::string ToString() const;

private:
    OrderedMap<std::string, std::vector<std::string>> commands;
    std::vector<std::string> options;
    std::string originalInput;
};
