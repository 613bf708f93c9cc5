#pragma once

#include "novel/resources/ResourceProvider.h"

/// Reads from the asset catalogue like the engine's provider, but never gives up on a resource that is listed and
/// fails to load: it tries again after 2.5 s, 5 s, then every 10 s of game time, and says so on the channel
/// `Resource` (`LoadFailed` each time, `Reloaded` once it comes). A name the catalogue does not list is absent at
/// once, so a misspelt name never waits.
class QKLabeledResourceProvider : public novel::IResourceProvider {
public:
    explicit QKLabeledResourceProvider(novel::IResourceProvider& catalogue) : catalogue(catalogue) {}

    /// Whether failed loads are tried again.
    static inline bool retry = true;

    bool Exists(const std::string& path) const override { return catalogue.Exists(path); }
    engine::Task<std::optional<std::string>> Load(std::string path) override;
    std::vector<std::string> List(const std::string& folder) const override { return catalogue.List(folder); }

private:
    novel::IResourceProvider& catalogue;
};
