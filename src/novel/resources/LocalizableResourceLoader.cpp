/*
 * Turns a local resource path into full provider paths and caches what loads under the local path.
 * Locate and List rebuild the source list on each call, and Load does so on a cache miss, so a
 * change of locale is picked up without any notice. A cached entry is returned before the sources
 * are consulted. Load adds holders to an entry; Release and ReleaseAll take them away and drop the
 * bytes with the last one.
 */
#include "novel/resources/LocalizableResourceLoader.h"

#include "engine/Errors.h"

#include <fmt/format.h>

namespace novel {

LocalizableResourceLoader::LocalizableResourceLoader(std::vector<IResourceProvider*> sourceProviders,
                                                     const LocalizationService* l10n, std::string sourcePrefix,
                                                     bool fallbackToSource)
    : sourceProviders(std::move(sourceProviders)),
      l10n(l10n),
      sourcePrefix(std::move(sourcePrefix)),
      fallbackToSource(fallbackToSource) {}

std::string LocalizableResourceLoader::join(const std::string& prefix, const std::string& path) const {
    if (prefix.empty())
        return path;
    // An empty path leaves the prefix ending in "/", which List relies on to cut prefixes off.
    return prefix.ends_with('/') ? prefix + path : prefix + "/" + path;
}

void LocalizableResourceLoader::InitializeProvisionSources() {
    sources.clear();
    auto locale = overrideLocale ? *overrideLocale : (l10n ? l10n->SelectedLocale() : std::string());
    // An override counts even when it equals the source locale. With locale "en", root
    // "Localization" and prefix "Scripts", the source looks under "Localization/en/Scripts".
    if (l10n && !locale.empty() && (overrideLocale || !l10n->IsSourceLocaleSelected()))
        for (auto provider : l10n->providers)
            sources.push_back({provider, join(l10n->Settings().root + "/" + locale, sourcePrefix)});
    // Source resources also step in when no localised source was added, even with the fallback
    // turned off.
    if (fallbackToSource || sources.empty())
        for (auto provider : sourceProviders)
            sources.push_back({provider, sourcePrefix});
}

std::optional<std::string> LocalizableResourceLoader::Locate(const std::string& path) {
    InitializeProvisionSources();
    for (const auto& source : sources) {
        auto full = join(source.prefix, path);
        if (source.provider->Exists(full))
            return full;
    }
    return std::nullopt;
}

engine::Task<std::optional<std::string>> LocalizableResourceLoader::Load(std::string path, const void* holder) {
    // The key holds no locale, so bytes loaded before a locale change are served until they are
    // released.
    if (auto found = loaded.find(path); found != loaded.end()) {
        if (holder)
            found->second.holders.insert(holder);
        co_return found->second.bytes;
    }
    InitializeProvisionSources();
    // Asking first keeps a misspelt name or a missing translation from ever reaching a provider's retrying load.
    for (const auto& source : sources) {
        auto full = join(source.prefix, path);
        if (!source.provider->Exists(full))
            continue;
        auto bytes = co_await source.provider->Load(full);
        // A provider may know the path and still fail to load it; the next source then gets its
        // turn.
        if (!bytes)
            continue;
        // The entry is made only after a successful load, so failures are not cached. Without a
        // holder it stays until Release is called for its path, as ReleaseAll passes it by.
        auto& entry = loaded[path];
        entry.bytes = *bytes;
        if (holder)
            entry.holders.insert(holder);
        if (onLoaded)
            onLoaded(path, entry.bytes);
        co_return std::move(bytes);
    }
    co_return std::nullopt;
}

engine::Task<std::string> LocalizableResourceLoader::LoadOrErr(std::string path, const void* holder) {
    auto bytes = co_await Load(path, holder);
    if (!bytes)
        throw engine::AssetError(fmt::format("no resource '{}' under '{}'", path, sourcePrefix));
    co_return std::move(*bytes);
}

std::vector<std::string> LocalizableResourceLoader::List(const std::string& folder) {
    InitializeProvisionSources();
    // The set sorts the paths and merges one that several sources have.
    std::set<std::string> local;
    for (const auto& source : sources)
        for (const auto& full : source.provider->List(join(source.prefix, folder))) {
            auto prefix = source.prefix.empty() ? std::string() : join(source.prefix, "");
            local.insert(full.substr(prefix.size()));
        }
    return {local.begin(), local.end()};
}

void LocalizableResourceLoader::Release(const std::string& path, const void* holder) {
    auto found = loaded.find(path);
    if (found == loaded.end())
        return;
    // Erasing a holder that never registered changes nothing, but an entry left with no holders is
    // dropped all the same.
    found->second.holders.erase(holder);
    if (found->second.holders.empty()) {
        loaded.erase(found);
        if (onUnloaded)
            onUnloaded(path);
    }
}

void LocalizableResourceLoader::ReleaseAll(const void* holder) {
    // Paths are gathered first because Release erases from the map being walked.
    std::vector<std::string> paths;
    for (const auto& [path, entry] : loaded)
        if (entry.holders.contains(holder))
            paths.push_back(path);
    for (const auto& path : paths)
        Release(path, holder);
}

} // namespace novel
