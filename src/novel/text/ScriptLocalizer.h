#pragma once

#include "engine/async/Task.h"

#include <optional>
#include <string>

namespace novel {

/// The texts of scripts in the player's locale, keyed by the text as the script writes it, braces and all.
class IScriptLocalizer {
public:
    virtual ~IScriptLocalizer() = default;
    /// Loads the translations of a script for the locale in force; a script without any is played as written.
    virtual engine::Task<> PrepareScript(std::string scriptName) = 0;
    /// Absent when the text is to be shown as written.
    virtual std::optional<std::string> Translate(const std::string& scriptName, const std::string& text) const = 0;
};

} // namespace novel
