#include "engine/text/GlyphAtlas.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine {

namespace {

// Space around each glyph, so that filtering never reads a neighbour.
constexpr int padding = 1;

} // namespace

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize(pageSize) {}

GlyphAtlas& GlyphAtlas::Shared() {
    // Pages come as the text needs them: a screen of a few hundred glyphs holds one of 1 MB rather than one of 4.
    static GlyphAtlas atlas(1024);
    return atlas;
}

void GlyphAtlas::SetScale(float pixelsPerUnit) {
    if (pixelsPerUnit == scale || pixelsPerUnit <= 0)
        return;
    scale = pixelsPerUnit;
    glyphs.clear();
    pages.clear();
    ++generation;
}

glm::ivec2 GlyphAtlas::place(glm::ivec2 size, int& page) {
    glm::ivec2 padded = size + 2 * padding;
    padded = glm::min(padded, glm::ivec2{pageSize});
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!pages.empty()) {
            Page& last = pages.back();
            if (last.shelfX + padded.x > pageSize) {
                last.shelfY += last.shelfHeight;
                last.shelfX = 0;
                last.shelfHeight = 0;
            }
            if (last.shelfY + padded.y <= pageSize) {
                glm::ivec2 at{last.shelfX + padding, last.shelfY + padding};
                last.shelfX += padded.x;
                last.shelfHeight = std::max(last.shelfHeight, padded.y);
                page = static_cast<int>(pages.size()) - 1;
                return at;
            }
        }
        pages.emplace_back();
    }
    page = static_cast<int>(pages.size()) - 1;
    return {padding, padding};
}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, unsigned glyph, int pixelSize, bool embolden) {
    auto key = std::tuple{&font, glyph, pixelSize, embolden};
    if (auto found = glyphs.find(key); found != glyphs.end())
        return found->second;

    GlyphBitmap bitmap = font.Render(glyph, pixelSize, embolden);
    AtlasGlyph entry;
    int stride = bitmap.width;
    // A glyph larger than a page is cut; nothing on screen is that large.
    bitmap.width = std::min(bitmap.width, pageSize - 2 * padding);
    bitmap.height = std::min(bitmap.height, pageSize - 2 * padding);
    entry.size = {bitmap.width, bitmap.height};
    entry.bearing = {bitmap.left, bitmap.top};
    if (auto moved = bearings.find({&font, glyph}); moved != bearings.end())
        entry.bearing = glm::ivec2(glm::round(moved->second * static_cast<float>(pixelSize)));
    if (bitmap.width > 0 && bitmap.height > 0) {
        glm::ivec2 at = place(entry.size, entry.page);
        // The padding goes with the glyph, blank, so that filtering at its edges reads nothing undefined.
        Block block{at - padding, entry.size + 2 * padding, {}};
        block.coverage.resize(static_cast<std::size_t>(block.size.x) * static_cast<std::size_t>(block.size.y));
        for (int row = 0; row < bitmap.height; ++row)
            std::copy_n(bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row) * stride, bitmap.width,
                        block.coverage.begin() + static_cast<std::ptrdiff_t>(row + padding) * block.size.x + padding);
        pages[static_cast<std::size_t>(entry.page)].pending.push_back(std::move(block));
        entry.uvTopLeft = glm::vec2{at} / static_cast<float>(pageSize);
        entry.uvBottomRight = glm::vec2{at + entry.size} / static_cast<float>(pageSize);
    }
    return glyphs.emplace(key, entry).first->second;
}

void GlyphAtlas::SetBearing(const Font& font, unsigned glyph, std::optional<glm::vec2> bearing) {
    if (bearing)
        bearings[{&font, glyph}] = *bearing;
    else if (bearings.erase({&font, glyph}) == 0)
        return;
    // Drawn again on next use, in the new place.
    std::erase_if(glyphs, [&](const auto& entry) {
        return std::get<0>(entry.first) == &font && std::get<1>(entry.first) == glyph;
    });
    ++generation;
}

void GlyphAtlas::ReleaseTextures() {
    // The pixels were on the card alone, so the glyphs go with the pages.
    pages.clear();
    glyphs.clear();
    ++generation;
}

const std::shared_ptr<Texture>& GlyphAtlas::PageTexture(int index) {
    Page& page = pages.at(static_cast<std::size_t>(index));
    if (!page.texture)
        page.texture = std::make_shared<Texture>(glm::ivec2{pageSize}, TextureFilter::Linear, TextureFormat::Coverage);
    for (const Block& block : page.pending)
        page.texture->Upload(block.origin, block.size, block.coverage.data());
    page.pending.clear();
    page.pending.shrink_to_fit();
    return page.texture;
}

} // namespace engine
