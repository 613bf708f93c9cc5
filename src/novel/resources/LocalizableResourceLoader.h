#pragma once

#include "novel/resources/Localization.h"
#include "novel/resources/ResourceProvider.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace novel {

/// Loads resources in the variant of the selected locale, trying (provider, prefix) sources in order, and keeps a
/// loaded resource while anything holds it.
class LocalizableResourceLoader {
public:
    struct Source {
        IResourceProvider* provider;
        std::string prefix;
    };

    LocalizableResourceLoader(std::vector<IResourceProvider*> sourceProviders, const LocalizationService* l10n,
                              std::string sourcePrefix, bool fallbackToSource = true);
    virtual ~LocalizableResourceLoader() = default;

    /// Rebuilds the sources for the locale in force: its variant, then the source resources.
    virtual void InitializeProvisionSources();
    const std::vector<Source>& Sources() const { return sources; }

    /// The full path a resource would load from, asking each source whether it has it; absent when none has.
    std::optional<std::string> Locate(const std::string& path);
    /// Absent when no source has it. The loaded resource is kept for `holder` until released.
    engine::Task<std::optional<std::string>> Load(std::string path, const void* holder = nullptr);
    /// The same, failing with `engine::AssetError` for a resource that no source has.
    engine::Task<std::string> LoadOrErr(std::string path, const void* holder = nullptr);
    /// Local paths of the resources under `folder` that some source has.
    std::vector<std::string> List(const std::string& folder);

    void Release(const std::string& path, const void* holder);
    void ReleaseAll(const void* holder);
    bool IsLoaded(const std::string& path) const { return loaded.contains(path); }

    std::function<void(const std::string& path, const std::string& bytes)> onLoaded;
    std::function<void(const std::string& path)> onUnloaded;

protected:
    std::string join(const std::string& prefix, const std::string& path) const;

    std::vector<Source> sources;
    std::vector<IResourceProvider*> sourceProviders;
    const LocalizationService* l10n;
    std::string sourcePrefix;
    bool fallbackToSource;
    /// Set to load another locale than the selected one.
    std::optional<std::string> overrideLocale;

private:
    struct Loaded {
        std::string bytes;
        std::set<const void*> holders;
    };
    std::map<std::string, Loaded> loaded;
};

} // namespace novel
