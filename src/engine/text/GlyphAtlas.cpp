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
    // Pages come as the text needs them, and each is kept twice, here and on the card: a screen of a few hundred
    // glyphs holds one of 4 MB rather than one of 16.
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
        Page fresh;
        fresh.pixels = Bitmap(pageSize, pageSize);
        for (std::size_t i = 0; i < fresh.pixels.pixels.size(); i += 4)
            std::fill_n(fresh.pixels.pixels.begin() + static_cast<std::ptrdiff_t>(i), 3, std::uint8_t{255});
        // The first upload sends the whole page, blank parts included.
        fresh.changedTo = pageSize;
        pages.push_back(std::move(fresh));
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
        Page& page = pages[static_cast<std::size_t>(entry.page)];
        for (int row = 0; row < bitmap.height; ++row)
            for (int column = 0; column < bitmap.width; ++column)
                page.pixels.At(at.x + column, at.y + row)[3] =
                    bitmap.coverage[static_cast<std::size_t>(row) * stride + column];
        int from = at.y - padding, to = at.y + bitmap.height + padding;
        page.changedFrom = page.changedFrom == page.changedTo ? from : std::min(page.changedFrom, from);
        page.changedTo = std::max(page.changedTo, to);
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
    for (auto& page : pages) {
        page.texture.reset();
        page.changedFrom = 0;
        page.changedTo = pageSize;
    }
}

const std::shared_ptr<Texture>& GlyphAtlas::PageTexture(int index) {
    Page& page = pages.at(static_cast<std::size_t>(index));
    if (!page.texture)
        page.texture = std::make_shared<Texture>(glm::ivec2{pageSize});
    // Only the rows that gained glyphs go to the card.
    if (page.changedFrom < page.changedTo) {
        page.texture->Upload({0, page.changedFrom}, {pageSize, page.changedTo - page.changedFrom},
                             page.pixels.At(0, page.changedFrom));
        page.changedFrom = page.changedTo = 0;
    }
    return page.texture;
}

} // namespace engine
