/*
 * Matches command and parameter names without regard to ASCII case by lower-casing them both when
 * they are stored and when they are looked up. A command keeps slots that point at its parameters,
 * the registry builds a new command for a name, and a script indexes its labels, which match
 * exactly.
 */
#include "novel/script/Command.h"

#include "novel/script/Script.h"

#include <fmt/format.h>

namespace novel {

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (auto& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

Command::Command() {
    Declare("if", condition);
}

void Command::Declare(std::string alias, ParameterBase& parameter, bool required) {
    // The slot only borrows the parameter, which has to live as long as the command uses it.
    parameters.push_back(ParameterSlot{ToLowerAscii(alias), &parameter, required});
}

ParameterBase* Command::FindParameter(std::string_view alias) const {
    auto lower = ToLowerAscii(alias);
    for (const auto& slot : parameters)
        if (slot.alias == lower)
            return slot.parameter;
    return nullptr;
}

void CommandRegistry::Register(std::string name, Factory factory) {
    factories.insert_or_assign(ToLowerAscii(name), std::move(factory));
}

std::unique_ptr<Command> CommandRegistry::Create(std::string_view name) const {
    auto found = factories.find(ToLowerAscii(name));
    if (found == factories.end())
        return nullptr;
    auto command = found->second();
    // Keeps the script's own spelling; only the lookup used the lower-case form.
    command->name = std::string(name);
    return command;
}

bool CommandRegistry::Has(std::string_view name) const {
    return factories.contains(ToLowerAscii(name));
}

Script::Script(std::string name, std::vector<ScriptLine> lines, bool transient)
    : name(std::move(name)), lines(std::move(lines)), transient(transient) {
    // Reads the member, as the parameter of that name was moved from. Of two equal labels, emplace
    // keeps the first.
    for (const auto& line : this->lines)
        if (line.kind == LineKind::Label)
            labels.emplace(line.label, line.index);
}

std::optional<int> Script::FindLabel(const std::string& label) const {
    auto found = labels.find(label);
    return found == labels.end() ? std::nullopt : std::optional(found->second);
}

} // namespace novel
