#pragma once

#include "engine/render/Texture.h"

#include <glm/vec4.hpp>

#include <memory>

namespace engine {

/// A rectangle of a texture drawn as one picture, with the borders that stay unscaled when it is sliced.
struct Sprite {
    std::shared_ptr<Texture> texture;
    /// Texture pixels: x, y from the picture's top left corner, then width and height.
    glm::ivec4 rect{};
    /// Unscaled edges in texture pixels: left, bottom, right, top.
    glm::vec4 border{};
    /// Design units per texture pixel at native size.
    float unitsPerPixel = 1.0f;

    /// The whole texture.
    static Sprite Whole(std::shared_ptr<Texture> texture);

    glm::vec2 NativeSize() const { return glm::vec2{rect.z, rect.w} * unitsPerPixel; }
    bool HasBorder() const { return border != glm::vec4{}; }
    /// Texture coordinates of a point given as a fraction of the sprite, from its lower left corner.
    glm::vec2 Uv(glm::vec2 fraction) const;
};

} // namespace engine
