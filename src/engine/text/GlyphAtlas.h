#pragma once

#include "engine/render/Texture.h"
#include "engine/text/Font.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace engine {

/// Where a drawn glyph sits in the atlas.
struct AtlasGlyph {
    int page = 0;
    /// Texture coordinates of the bitmap's top left and bottom right corners.
    glm::vec2 uvTopLeft{};
    glm::vec2 uvBottomRight{};
    /// In pixels of the drawn size: the bitmap, and its offset from the pen (left, up to its top).
    glm::ivec2 size{};
    glm::ivec2 bearing{};
};

/// Glyph bitmaps packed on shelves of a few large textures, drawn on first use. A page holds one byte a pixel,
/// the coverage, and samples as white with it in alpha, so glyphs batch with sprites through the same shader. The
/// pixels live on the card alone: a glyph waits in memory only until its page is next used.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024);

    static GlyphAtlas& Shared();

    const AtlasGlyph& Get(const Font& font, unsigned glyph, int pixelSize, bool embolden);
    /// Places a glyph of a face elsewhere from the pen, in em (right, and up to its top), in place of the face's
    /// own bearings; absent returns to them. Laid-out text that uses the glyph is redone.
    void SetBearing(const Font& font, unsigned glyph, std::optional<glm::vec2> bearing);
    /// The page's texture with every glyph drawn so far. Needs a current context.
    const std::shared_ptr<Texture>& PageTexture(int page);
    int PageCount() const { return static_cast<int>(pages.size()); }
    /// Lets go of the pages and every glyph on them, which are drawn again on next use (`Generation` grows): call
    /// it before the context goes.
    void ReleaseTextures();

    /// Pixels per design unit that glyphs are drawn at: text stays sharp in a small or a large window.
    float Scale() const { return scale; }
    /// Drops every glyph when the scale changes; `Generation` then grows so that laid-out text is redone.
    void SetScale(float pixelsPerUnit);
    int Generation() const { return generation; }

private:
    /// A glyph's coverage with the padding around it, on its way to the page's texture.
    struct Block {
        glm::ivec2 origin{};
        glm::ivec2 size{};
        std::vector<std::uint8_t> coverage;
    };
    struct Page {
        std::shared_ptr<Texture> texture;
        /// Glyphs drawn since the last upload.
        std::vector<Block> pending;
        int shelfX = 0;
        int shelfY = 0;
        int shelfHeight = 0;
    };

    glm::ivec2 place(glm::ivec2 size, int& page);

    int pageSize;
    float scale = 1.0f;
    int generation = 0;
    std::vector<Page> pages;
    std::map<std::tuple<const Font*, unsigned, int, bool>, AtlasGlyph> glyphs;
    std::map<std::pair<const Font*, unsigned>, glm::vec2> bearings;
};

} // namespace engine
