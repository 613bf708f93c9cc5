/*
 * Forwards existence checks to the engine's catalogue under unchanged paths, with no prefix added
 * and no copy of the list kept.
 */
#pragma once

#include "novel/resources/ResourceProvider.h"

#include "engine/assets/Catalogue.h"

namespace novel {

/// The built assets, by their catalogue names.
class CatalogueResourceProvider : public IResourceProvider {
public:
    explicit CatalogueResourceProvider(const engine::Catalogue& catalogue) : catalogue(catalogue) {}

    bool Exists(const std::string& path) const override { return catalogue.Contains(path); }
    engine::Task<std::optional<std::string>> Load(std::string path) override;
    std::vector<std::string> List(const std::string& folder) const override;

private:
    // Held by reference, so the catalogue must outlive this provider.
    const engine::Catalogue& catalogue;
};

} // namespace novel
