/*
 * Reads and lists texts from the asset catalogue and announces each load, found or not, to the
 * listeners of one shared delegate.
 */
#include "novel/resources/CatalogueResourceProvider.h"
#include "novel/resources/ResourceMessages.h"

namespace novel {

engine::Delegate<const std::string&>& ResourceProviderMessages() {
    static engine::Delegate<const std::string&> messages;
    return messages;
}

engine::Task<std::optional<std::string>> CatalogueResourceProvider::Load(std::string path) {
    auto text = catalogue.ReadText(path);
    ResourceProviderMessages()((text ? "loaded " : "cannot load ") + path);
    co_return text;
}

std::vector<std::string> CatalogueResourceProvider::List(const std::string& folder) const {
    // "Music" and "Music/" ask for the same folder; an empty name stays empty.
    return catalogue.Names(folder.empty() || folder.ends_with('/') ? folder : folder + "/");
}

} // namespace novel
