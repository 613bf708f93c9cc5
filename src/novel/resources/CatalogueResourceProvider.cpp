#include "novel/resources/CatalogueResourceProvider.h"

namespace novel {

engine::Task<std::optional<std::string>> CatalogueResourceProvider::Load(std::string path) {
    co_return catalogue.ReadText(path);
}

std::vector<std::string> CatalogueResourceProvider::List(const std::string& folder) const {
    return catalogue.Names(folder.empty() || folder.ends_with('/') ? folder : folder + "/");
}

} // namespace novel
