/*
 * Maps asset names to files as listed in `catalogue.json`, and reads those files. `Open` fills the
 * map and refuses entries that do not stay inside the folder, so the lookups join folder and file
 * without checking again. `Instance` opens the default folder once and shares the result.
 */
#include "engine/assets/Catalogue.h"

#include "engine/Errors.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// An entry is a plain relative path that stays inside the data folder.
bool isContained(const std::filesystem::path& file) {
    if (file.empty() || file.is_absolute() || file.has_root_name())
        return false;
    // Checked part by part, so "a/../../b" is refused while a file named "a..b" passes.
    for (const auto& part : file)
        if (part == ".." || part == ".")
            return false;
    return true;
}

} // namespace

Catalogue& Catalogue::Instance() {
    // If `Open` throws, the static stays uninitialised and the next call tries again.
    static Catalogue catalogue = [] {
        Catalogue opened;
        opened.Open(DefaultFolder());
        return opened;
    }();
    return catalogue;
}

std::filesystem::path Catalogue::DefaultFolder() {
    if (const char* data = std::getenv("VRELLIN_DATA"); data && *data)
        return data;
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "data";
    // For a program at /opt/game/bin/app the two parents give /opt/game, and so /opt/game/data.
    return program.parent_path().parent_path() / "data";
}

void Catalogue::Open(const std::filesystem::path& at) {
    folder = at;
    // Emptied before the file is tried, so a folder without a catalogue does not keep the names of
    // the previous one.
    entries.clear();
    std::ifstream file(folder / "catalogue.json", std::ios::binary);
    if (!file) {
        Log::Warning("[Assets] no catalogue in {}", folder.string());
        return;
    }
    nlohmann::json listed;
    try {
        listed = nlohmann::json::parse(file);
    } catch (const nlohmann::json::exception& error) {
        throw AssetError(fmt::format("catalogue.json: {}", error.what()));
    }
    if (!listed.is_object())
        throw AssetError("catalogue.json: not an object from name to file");
    for (const auto& [name, value] : listed.items()) {
        if (!value.is_string() || !isContained(value.get<std::string>()))
            throw AssetError(fmt::format("catalogue.json: the file of '{}' is not a path inside the folder", name));
        entries.emplace(name, value.get<std::string>());
    }
}

std::optional<std::string> Catalogue::FileOf(std::string_view name) const {
    auto found = entries.find(name);
    if (found == entries.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::filesystem::path> Catalogue::PathOf(std::string_view name) const {
    auto file = FileOf(name);
    if (!file)
        return std::nullopt;
    return folder / *file;
}

// Answers nothing both for an unlisted name and for a listed file that cannot be opened; an empty
// file gives an empty string.
std::optional<std::string> Catalogue::ReadText(std::string_view name) const {
    auto path = PathOf(name);
    if (!path)
        return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> Catalogue::Names(std::string_view prefix, std::string_view ending) const {
    std::vector<std::string> names;
    // The sorted map gives the result its order. The prefix is tested on the name but the ending
    // on the file, and an empty one matches everything.
    for (const auto& [name, file] : entries)
        if (name.starts_with(prefix) && file.ends_with(ending))
            names.push_back(name);
    return names;
}

} // namespace engine
