#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string_view>

namespace engine {

/// A picture of the catalogue as a texture, decoded once and shared while anyone holds it. Throws `AssetError`
/// for a name the catalogue does not list or a picture that cannot be read. Needs a current context.
std::shared_ptr<Texture> LoadTextureAsset(std::string_view name);

} // namespace engine
