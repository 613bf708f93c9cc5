/*
 * Turns catalogue names into shared textures, and reports an unlisted name or an undecodable
 * picture as the same error type.
 */
#include "engine/widgets/TextureAssets.h"

#include "engine/Errors.h"
#include "engine/assets/Catalogue.h"
#include "engine/render/Bitmap.h"

#include <fmt/format.h>

#include <map>
#include <string>

namespace engine {

std::shared_ptr<Texture> LoadTextureAsset(std::string_view name) {
    // Weak pointers let a texture go with its last holder. The expired entry stays under its name
    // until the next load replaces it.
    static std::map<std::string, std::weak_ptr<Texture>, std::less<>> loaded;
    if (auto found = loaded.find(name); found != loaded.end())
        if (auto texture = found->second.lock())
            return texture;
    auto& catalogue = Catalogue::Instance();
    auto path = catalogue.PathOf(name);
    if (!path)
        throw AssetError(fmt::format("no picture '{}' in the catalogue", name));
    try {
        auto texture = Texture::FromImage(LoadImageFile(*path));
        loaded[std::string(name)] = texture;
        return texture;
    } catch (const ImageError& error) {
        throw AssetError(fmt::format("{}: {}", catalogue.FileOf(name).value_or(std::string(name)), error.what()));
    }
}

} // namespace engine
