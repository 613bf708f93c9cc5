#pragma once

#include "engine/Errors.h"
#include "engine/assets/Catalogue.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

/// Reads a text asset of the catalogue into `T` once and shares it while anyone holds it. `parse(text, file)` makes
/// the value; `kind` ("skeleton") names it in the error for a name the catalogue does not list.
template <class T, class Parse>
std::shared_ptr<const T> LoadSharedTextAsset(std::string_view name, std::string_view kind, Parse parse) {
    static std::mutex guard;
    static std::map<std::string, std::weak_ptr<const T>, std::less<>> loaded;
    std::lock_guard lock(guard);
    if (auto found = loaded.find(name); found != loaded.end())
        if (auto shared = found->second.lock())
            return shared;
    const Catalogue& catalogue = Catalogue::Instance();
    auto text = catalogue.ReadText(name);
    if (!text)
        throw AssetError(fmt::format("no {} '{}' in the catalogue", kind, name));
    auto value = std::make_shared<const T>(parse(*text, catalogue.FileOf(name).value_or(std::string(name))));
    loaded[std::string(name)] = value;
    return value;
}

} // namespace engine
