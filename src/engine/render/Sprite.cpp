#include "engine/render/Sprite.h"

namespace engine {

Sprite Sprite::Whole(std::shared_ptr<Texture> texture) {
    auto size = texture->Size();
    return {std::move(texture), {0, 0, size.x, size.y}};
}

glm::vec2 Sprite::Uv(glm::vec2 fraction) const {
    auto textureSize = glm::vec2{texture->Size()};
    float x = rect.x + fraction.x * rect.z;
    // Pictures count rows from the top, so the bottom of the sprite is its last row.
    float rowFromTop = rect.y + (1.0f - fraction.y) * rect.w;
    float v = rowFromTop / textureSize.y;
    return {x / textureSize.x, texture->RowsFromBottom() ? 1.0f - v : v};
}

} // namespace engine
