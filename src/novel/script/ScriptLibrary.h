#pragma once

#include "novel/resources/ResourceProvider.h"
#include "novel/script/ScriptParser.h"
#include "novel/script/ScriptPlayer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace novel {

/// The scripts among the resources, under "Scripts/": parsed on first use and kept.
class ScriptLibrary : public IScriptLoader {
public:
    static constexpr std::string_view folder = "Scripts";

    ScriptLibrary(IResourceProvider& resources, ScriptParser& parser) : resources(resources), parser(parser) {}

    engine::Task<std::shared_ptr<const Script>> LoadScript(std::string name) override;
    std::shared_ptr<const Script> ParseTransient(const std::string& name, std::string_view text) override;
    /// Names of every script resource.
    std::vector<std::string> Names() const;
    /// Parses every script and checks that every jump reaches a script and a label. Empty when all is well.
    engine::Task<std::vector<ParseError>> CheckAll();
    void Forget() { scripts.clear(); }

private:
    IResourceProvider& resources;
    ScriptParser& parser;
    std::map<std::string, std::shared_ptr<const Script>> scripts;
};

} // namespace novel
