#pragma once

#include "novel/script/Command.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace novel {

enum class LineKind { Comment, Label, Command, Generic, Empty };

/// One line of a script with the commands it turned into: a command line holds one, a text line one for each
/// printed piece and inline command, then the wait for the player.
struct ScriptLine {
    LineKind kind = LineKind::Empty;
    int index = 0;
    int indent = 0;
    std::string text;
    std::string label;
    std::vector<std::unique_ptr<Command>> commands;
};

/// A parsed script.
class Script {
public:
    Script(std::string name, std::vector<ScriptLine> lines, bool transient);

    const std::string& Name() const { return name; }
    const std::vector<ScriptLine>& Lines() const { return lines; }
    bool Transient() const { return transient; }
    std::optional<int> FindLabel(const std::string& label) const;
    const std::map<std::string, int>& Labels() const { return labels; }

private:
    std::string name;
    std::vector<ScriptLine> lines;
    bool transient;
    std::map<std::string, int> labels;
};

} // namespace novel
