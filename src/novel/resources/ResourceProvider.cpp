/*
 * Serves resources from an in-memory map and tells folder membership by path prefix.
 */
#include "novel/resources/ResourceProvider.h"

namespace novel {

bool IsUnderFolder(const std::string& path, const std::string& folder) {
    if (folder.empty())
        return true;
    // The closing slash keeps "Scripts2/Day" out of "Scripts". A path equal to the folder itself
    // does not count as under it.
    auto prefix = folder.ends_with('/') ? folder : folder + "/";
    return path.starts_with(prefix);
}

engine::Task<std::optional<std::string>> MemoryResourceProvider::Load(std::string path) {
    auto found = resources.find(path);
    if (found == resources.end())
        co_return std::nullopt;
    co_return found->second;
}

std::vector<std::string> MemoryResourceProvider::List(const std::string& folder) const {
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : resources)
        if (IsUnderFolder(path, folder))
            paths.push_back(path);
    return paths;
}

} // namespace novel
