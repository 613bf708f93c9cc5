/*
 * Sends a laid-out text to the renderer as one quad per character, applying origin and alpha to a
 * copy of the vertices so that the same layout can be drawn again unchanged.
 */
#include "engine/text/TextDrawing.h"

namespace engine {

void DrawText(Renderer& renderer, const TextLayout& layout, const TextDrawOptions& options, GlyphAtlas& atlas) {
    std::size_t count = std::min(options.visibleCount, layout.characters.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto& character = layout.characters[i];
        if (!character.visible)
            continue;
        // The sheet passed here need not be the one the layout was made with, so the sprite number
        // is checked again.
        if (character.page < 0 && (!options.sprites || character.sprite < 0 ||
                                   static_cast<std::size_t>(character.sprite) >= options.sprites->sprites.size()))
            continue;
        std::array<Vertex, 4> quad = character.vertices;
        for (auto& vertex : quad) {
            vertex.position += options.origin;
            // Adding a half rounds to the nearest step: 255 at alpha 0.5 becomes 128.
            vertex.color.a = static_cast<std::uint8_t>(static_cast<float>(vertex.color.a) * options.alpha + 0.5f);
        }
        const auto& texture = character.page >= 0
                                  ? atlas.PageTexture(character.page)
                                  : options.sprites->sprites[static_cast<std::size_t>(character.sprite)].texture;
        renderer.Draw(texture, options.material, quad);
    }
}

} // namespace engine
