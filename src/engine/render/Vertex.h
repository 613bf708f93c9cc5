#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

/// Eight bits a channel, straight alpha.
using Color32 = glm::u8vec4;

/// Colours in 0 to 1; converts with rounding.
Color32 ToColor32(glm::vec4 color);

/// Every sprite, glyph and filled shape is drawn as quads of four vertices: lower left, upper left, upper right,
/// lower right. A triangle is a quad whose last two corners coincide.
/// `uv1` and `tangent` are free channels that mesh modifiers fill with values for their shaders.
struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    Color32 color;
    glm::vec4 uv1{};
    glm::vec4 tangent{};
};

using Quads = std::vector<Vertex>;

inline void AppendQuad(Quads& quads, const Vertex& lowerLeft, const Vertex& upperLeft, const Vertex& upperRight,
                       const Vertex& lowerRight) {
    quads.insert(quads.end(), {lowerLeft, upperLeft, upperRight, lowerRight});
}

} // namespace engine
