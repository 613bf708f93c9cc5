#pragma once

#include "engine/async/Task.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace novel {

/// Where resources come from, by path ("Scripts/Day", "Localization/en/UI"). A path the provider does not know
/// answers absent at once; it is never read as a file path.
class IResourceProvider {
public:
    virtual ~IResourceProvider() = default;
    virtual bool Exists(const std::string& path) const = 0;
    /// The bytes of the resource; absent when it cannot be had now.
    virtual engine::Task<std::optional<std::string>> Load(std::string path) = 0;
    /// Paths directly or indirectly under `folder`, in order.
    virtual std::vector<std::string> List(const std::string& folder) const = 0;
};

/// Resources held in memory: text typed in, and tests.
class MemoryResourceProvider : public IResourceProvider {
public:
    void Add(std::string path, std::string bytes) { resources.insert_or_assign(std::move(path), std::move(bytes)); }
    void Remove(const std::string& path) { resources.erase(path); }
    bool Exists(const std::string& path) const override { return resources.contains(path); }
    engine::Task<std::optional<std::string>> Load(std::string path) override;
    std::vector<std::string> List(const std::string& folder) const override;

private:
    std::map<std::string, std::string> resources;
};

/// Whether `path` lies under `folder` ("" holds everything).
bool IsUnderFolder(const std::string& path, const std::string& folder);

} // namespace novel
