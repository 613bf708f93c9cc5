#pragma once

#include "engine/Color.h"
#include "engine/assets/FieldReaders.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/widgets/DrawList.h"

#include <memory>
#include <optional>

namespace engine {

enum class FilterKind { Dissolve, Glow, DropShadow, Pixelate, Blur };

/// Draws its object and everything below it into a picture of their own, changes that picture, and shows the
/// result in their place. The picture is made again only when what is below or the filter's values change.
class UIFilter : public Component {
public:
    FilterKind filter = FilterKind::Dissolve;
    /// How far a dissolve has gone: 0 shows everything, 1 nothing.
    float amount = 0;
    /// The width of a dissolve's burning edge, as a share of the way.
    float edgeWidth = 0.06f;
    /// A picture whose dark parts a dissolve takes first; noise without one.
    AssetName pattern;
    /// Takes the pattern's light parts first instead, so that a picture dissolving in shows first where it is dark.
    bool patternReversed = false;
    /// The glow, the shadow, or the burning edge of a dissolve.
    Color color{1, 0.8f, 0.5f, 1};
    /// Where a shadow falls, in design units.
    glm::vec2 offset{6, -6};
    /// The softness of a glow, a shadow or a blur, in design units.
    float radius = 8;
    /// The block size of a pixelation, in design units.
    float cellSize = 8;
    /// Room around the rectangle for a glow or a shadow, in design units.
    float padding = 24;

    /// Turns the collected `content` into one filtered quad of `out`.
    void Apply(Renderer& renderer, const DrawList& content, DrawList& out);

    /// Render pixels per design unit; the canvases set it with the window's fit.
    static void SetPixelsPerUnit(float value);

private:
    std::size_t keyFor(const DrawList& content, const Rect& area) const;

    /// What the filter drew last. A copy of the filter, as a cloned template makes, draws pictures of its own.
    struct Cache {
        /// The pattern's texture, kept while the same pattern is named.
        std::shared_ptr<Texture> patternTexture;
        std::string patternLoaded;
        std::optional<std::size_t> renderedKey;
        std::unique_ptr<RenderTexture> drawn;
        std::unique_ptr<RenderTexture> filtered;

        Cache() = default;
        Cache(const Cache&) {}
        Cache& operator=(const Cache&) {
            *this = Cache{};
            return *this;
        }
        Cache& operator=(Cache&&) = default;
    } cache;
};

template <>
struct EnumNames<FilterKind> {
    static constexpr std::pair<std::string_view, FilterKind> values[] = {{"dissolve", FilterKind::Dissolve},
                                                                         {"glow", FilterKind::Glow},
                                                                         {"dropShadow", FilterKind::DropShadow},
                                                                         {"pixelate", FilterKind::Pixelate},
                                                                         {"blur", FilterKind::Blur}};
};

} // namespace engine
