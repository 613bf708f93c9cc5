#pragma once

#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Vertex.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/RichText.h"

#include <array>
#include <string_view>
#include <vector>

namespace engine {

enum class VerticalAlign { Top, Middle, Bottom };

/// What happens to lines that do not fit: drawn past the bottom, or left out.
enum class TextOverflow { Overflow, Truncate };

/// How a label sets its text. Distances are design units.
struct TextSettings {
    Typeface typeface = Typeface::Story;
    float fontSize = 36;
    /// The largest size from `minSize` to `maxSize` at which the text fits.
    bool autoSize = false;
    float minSize = 18;
    float maxSize = 72;
    bool bold = false;
    Color32 color{255};
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    float characterSpacing = 0;
    float lineSpacing = 0;
    float paragraphSpacing = 0;
    bool richText = true;

    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

/// The pictures that `<sprite=N>` shows, by number.
struct SpriteSheet {
    std::vector<Sprite> sprites;
};

/// One character as placed, with the four vertices (lower left, upper left, upper right, lower right) that effects
/// may move or recolour before drawing.
struct LaidOutCharacter {
    char32_t code = 0;
    int line = 0;
    /// False for spaces and breaks, which have nothing to draw.
    bool visible = false;
    /// The atlas page of a glyph, or -1 for a sprite.
    int page = 0;
    int sprite = -1;
    int link = -1;
    std::array<Vertex, 4> vertices{};
    /// The character's cell: its advance across the line's height, for hit tests and carets.
    Rect cell;
};

struct LaidOutLine {
    std::size_t first = 0;
    std::size_t count = 0;
    float baseline = 0;
    float width = 0;
    float top = 0;
    float bottom = 0;
};

/// Text set inside a rectangle from (0, 0) to its size, y up, the first line at the top.
struct TextLayout {
    std::vector<LaidOutCharacter> characters;
    std::vector<LaidOutLine> lines;
    std::vector<TextLink> links;
    /// The size the text takes: its widest line, and from the top to the bottom of its last line.
    glm::vec2 contentSize{};
    /// The size used, which auto-size may have changed.
    float fontSize = 0;
    /// The text does not fit the rectangle.
    bool overflows = false;
    /// A character that no face has, which draws as the empty box.
    bool missingGlyph = false;
    int atlasGeneration = 0;

    /// The link under a point of the rectangle, or -1.
    int FindLink(glm::vec2 point) const;
};

TextLayout LayOutText(std::string_view text, const TextSettings& style, glm::vec2 size,
                      const SpriteSheet* sprites = nullptr, FontLibrary& fonts = FontLibrary::Shared(),
                      GlyphAtlas& atlas = GlyphAtlas::Shared());

} // namespace engine
