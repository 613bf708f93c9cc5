/*
 * Renders collected content into an offscreen texture, runs the chosen filter into a second
 * texture, and emits one quad showing the result. A key hashed from the content, the filter's
 * values, the area and the pixel scale decides whether the textures are drawn again or reused. The
 * scale is shared by all filters.
 */
#include "engine/widgets/UIFilter.h"

#include "engine/render/Filters.h"
#include "engine/render/SpriteMesh.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/TextureAssets.h"

#include <cmath>
#include <functional>

namespace engine {

VRELLIN_COMPONENT(UIFilter) {
    VRELLIN_FIELD(filter);
    VRELLIN_FIELD(amount);
    VRELLIN_FIELD(edgeWidth);
    VRELLIN_FIELD(pattern);
    VRELLIN_FIELD(patternReversed);
    VRELLIN_FIELD(color);
    VRELLIN_FIELD(offset);
    VRELLIN_FIELD(radius);
    VRELLIN_FIELD(cellSize);
    VRELLIN_FIELD(padding);
}

namespace {

float pixelsPerUnit = 1;

} // namespace

void UIFilter::SetPixelsPerUnit(float value) {
    // A zero or negative scale falls back to 1.
    pixelsPerUnit = value > 0 ? value : 1;
}

// A value that affects the picture has to be mixed in here, or changing it would keep showing the
// old picture. `padding` is covered through `area`, which it has already enlarged.
std::size_t UIFilter::keyFor(const DrawList& content, const Rect& area) const {
    std::size_t key = content.Hash();
    auto mix = [&key](float value) {
        key ^= std::hash<float>{}(value) + 0x9e3779b97f4a7c15ull + (key << 6) + (key >> 2);
    };
    key ^= std::hash<std::string>{}(pattern.name) + (patternReversed ? 0x51ull : 0) + (key << 6);
    for (float value : {static_cast<float>(filter), amount, edgeWidth, color.r, color.g, color.b, color.a, offset.x,
                        offset.y, radius, cellSize, area.min.x, area.min.y, area.max.x, area.max.y, pixelsPerUnit})
        mix(value);
    return key;
}

void UIFilter::Apply(Renderer& renderer, const DrawList& content, DrawList& out) {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rect || content.IsEmpty())
        return;
    Rect area = rect->WorldBounds();
    // The same enlarged area serves the camera and the final quad, so the content keeps its place
    // and scale while the glow or shadow gains room.
    if (filter == FilterKind::Glow || filter == FilterKind::DropShadow)
        area = {area.min - glm::vec2{padding}, area.max + glm::vec2{padding}};
    // Rounds up so no edge is cut: 100.5 by 40 units at scale 2 gives 201 by 80 pixels. An empty
    // rectangle still gets a texture of one pixel.
    glm::ivec2 pixels = glm::max(glm::ivec2(glm::ceil(area.Size() * pixelsPerUnit)), glm::ivec2{1});

    std::size_t key = keyFor(content, area);
    if (cache.renderedKey != key) {
        if (!cache.drawn || cache.drawn->Size() != pixels) {
            cache.drawn = std::make_unique<RenderTexture>(pixels);
            cache.filtered = std::make_unique<RenderTexture>(pixels);
        }
        renderer.Begin(cache.drawn.get(), pixels, OrthographicCamera::Showing(area));
        renderer.Clear({0, 0, 0, 0});
        content.Submit(renderer);
        renderer.End();

        Color32 tint = ToColor32(color.ToVec4());
        switch (filter) {
        case FilterKind::Dissolve:
            if (cache.patternLoaded != pattern.name) {
                cache.patternTexture = pattern.IsEmpty() ? nullptr : LoadTextureAsset(pattern.name);
                cache.patternLoaded = pattern.name;
            }
            Blit(renderer, cache.drawn->Color(), *cache.filtered,
                 MakeDissolveMaterial(renderer, amount, tint, edgeWidth, cache.patternTexture, patternReversed).get());
            break;
        case FilterKind::Pixelate:
            // Lengths in design units become pixels here: a cell of 8 at scale 2 covers 16 pixels.
            Blit(renderer, cache.drawn->Color(), *cache.filtered,
                 MakePixelateMaterial(renderer, pixels, cellSize * pixelsPerUnit).get());
            break;
        case FilterKind::Glow:
            Glow(renderer, cache.drawn->Color(), *cache.filtered, tint, radius * pixelsPerUnit);
            break;
        case FilterKind::DropShadow:
            DropShadow(renderer, cache.drawn->Color(), *cache.filtered, offset * pixelsPerUnit, tint,
                       radius * pixelsPerUnit);
            break;
        case FilterKind::Blur: Blur(renderer, cache.drawn->Color(), *cache.filtered, radius * pixelsPerUnit); break;
        }
        // Stored last, so a pattern that fails to load leaves the old key and the next call tries
        // again.
        cache.renderedKey = key;
    }
    Quads quad;
    AppendSimpleSprite(quad, Sprite::Whole(cache.filtered->Color()), area, Color32{255});
    out.Add(cache.filtered->Color(), renderer.DefaultMaterial(), quad);
    // The texture object can stay the same while its picture changes, so the key goes along with
    // the quad.
    out.Note(key);
}

} // namespace engine
