#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The list of built assets, from name ("Panels/YesNoDialog") to file. A name that is not listed is absent at once,
/// and a name is never used as a path.
class Catalogue {
public:
    /// Opens the default folder on first use.
    static Catalogue& Instance();
    /// $VRELLIN_DATA, else data/ beside the folder of the program.
    static std::filesystem::path DefaultFolder();

    /// Reads `catalogue.json` in `folder`. A missing catalogue leaves it empty, with a warning; a broken one, or an
    /// entry that leaves the folder, throws `AssetError`.
    void Open(const std::filesystem::path& folder);

    bool Contains(std::string_view name) const { return entries.find(name) != entries.end(); }
    /// The file as listed, relative to the folder: what errors name.
    std::optional<std::string> FileOf(std::string_view name) const;
    std::optional<std::filesystem::path> PathOf(std::string_view name) const;
    std::optional<std::string> ReadText(std::string_view name) const;
    /// Names under `prefix` ("Panels/") whose file ends in `ending` (".xml"), in order.
    std::vector<std::string> Names(std::string_view prefix = {}, std::string_view ending = {}) const;
    const std::filesystem::path& Folder() const { return folder; }

private:
    std::filesystem::path folder;
    std::map<std::string, std::string, std::less<>> entries;
};

} // namespace engine
