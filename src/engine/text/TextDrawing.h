#pragma once

#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

#include <limits>

namespace engine {

struct TextDrawOptions {
    /// Where the layout's (0, 0) goes in the world.
    glm::vec2 origin{};
    /// Characters from this index on are not drawn, as a typewriter hides them.
    std::size_t visibleCount = std::numeric_limits<std::size_t>::max();
    /// Multiplies every vertex's alpha.
    float alpha = 1;
    const SpriteSheet* sprites = nullptr;
    const Material* material = nullptr;
};

/// Draws the laid-out characters, vertices as they are now: effects may have moved or recoloured them.
void DrawText(Renderer& renderer, const TextLayout& layout, const TextDrawOptions& options,
              GlyphAtlas& atlas = GlyphAtlas::Shared());

} // namespace engine
