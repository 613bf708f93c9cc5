/*
 * Loads scripts by name through the resource provider and keeps each parsed one, so later calls
 * for that name skip reading and parsing. Transient texts and the check of all scripts use the
 * same parser but leave the kept scripts alone.
 */
#include "novel/script/ScriptLibrary.h"

#include <fmt/format.h>

namespace novel {

namespace {

std::string pathOf(const std::string& name) {
    return fmt::format("{}/{}", ScriptLibrary::folder, name);
}

} // namespace

// The name is taken by value because the coroutine still needs it after the co_await, when a
// caller's string might be gone. A load that throws keeps nothing, so the next call tries again.
engine::Task<std::shared_ptr<const Script>> ScriptLibrary::LoadScript(std::string name) {
    if (auto found = scripts.find(name); found != scripts.end())
        co_return found->second;
    auto path = pathOf(name);
    if (!resources.Exists(path))
        throw std::runtime_error(fmt::format("no script '{}'", name));
    auto text = co_await resources.Load(path);
    if (!text)
        throw std::runtime_error(fmt::format("the script '{}' cannot be read", name));
    auto script = parser.ParseText(name, *text);
    scripts[name] = script;
    co_return script;
}

std::shared_ptr<const Script> ScriptLibrary::ParseTransient(const std::string& name, std::string_view text) {
    return parser.ParseText(name, text, ParseOptions{.errors = nullptr, .transient = true});
}

std::vector<std::string> ScriptLibrary::Names() const {
    std::vector<std::string> names;
    auto prefix = std::string(folder) + "/";
    for (const auto& path : resources.List(std::string(folder)))
        names.push_back(path.substr(prefix.size()));
    return names;
}

engine::Task<std::vector<ParseError>> ScriptLibrary::CheckAll() {
    std::vector<ParseError> errors;
    std::map<std::string, std::shared_ptr<const Script>> parsed;
    for (const auto& name : Names()) {
        auto text = co_await resources.Load(pathOf(name));
        if (!text) {
            errors.push_back({name, 0, "cannot be read"});
            continue;
        }
        parsed[name] = parser.ParseText(name, *text, ParseOptions{.errors = &errors, .transient = false});
    }
    auto broken = FindBrokenJumps(parsed);
    errors.insert(errors.end(), broken.begin(), broken.end());
    co_return errors;
}

} // namespace novel
