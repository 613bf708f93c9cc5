#pragma once

#include "engine/render/Vertex.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlign { Left, Center, Right, Justified };

/// A distance written in markup: design units, a percentage of the label's width, or em of the current size.
struct Length {
    enum class Unit { Units, Percent, Em };
    float value = 0;
    Unit unit = Unit::Units;

    float Resolve(float width, float fontSize) const;
    friend bool operator==(const Length&, const Length&) = default;
};

/// Four corner colours laid over each character.
struct Gradient {
    Color32 topLeft, topRight, bottomLeft, bottomRight;
};

/// Named gradients that `<gradient=name>` picks. The game registers its presets at start-up.
std::map<std::string, Gradient, std::less<>>& GradientPresets();

/// One character and its look. Line breaks are '\n'; an inline sprite is U+FFFC with its number in `sprite`.
struct RichCharacter {
    char32_t code = 0;
    float size = 36;
    bool bold = false;
    Color32 color{255};
    const Gradient* gradient = nullptr;
    bool rainbow = false;
    int link = -1;
    int sprite = -1;
    /// These take effect for the line the character starts.
    TextAlign align = TextAlign::Left;
    Length indent;
    Length lineIndent;
};

struct TextLink {
    std::string id;
    std::size_t first = 0;
    std::size_t count = 0;
};

struct RichText {
    std::vector<RichCharacter> characters;
    std::vector<TextLink> links;
};

struct MarkupSettings {
    float size = 36;
    bool bold = false;
    Color32 color{255};
    TextAlign align = TextAlign::Left;
    /// Off for text that players wrote: every character is then shown as typed, tags included.
    bool richText = true;
    /// Sprite numbers from 0 below this are shown; others are dropped.
    int spriteCount = 0;
};

/// Reads the label markup: br, b, size (24, 24px, 125%, 1.2em, +4), color (#RGB[A], #RRGGBB[AA] or a name),
/// gradient, sprite, align, indent, line-indent, link, rainb, and their closing tags. A tag it does not know,
/// or one with a value it cannot use, stays in the text as written; sizes are clamped, so no markup can make a
/// label unusable.
RichText ParseRichText(std::string_view text, const MarkupSettings& settings);

} // namespace engine
