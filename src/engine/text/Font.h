#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One glyph of shaped text. Distances are in em: multiply by the font size.
struct ShapedGlyph {
    unsigned glyph;
    /// The character of the run that made it.
    std::size_t character;
    float advance;
    float offsetX;
    float offsetY;
};

/// A bitmap of one glyph in eight-bit coverage, rows from the top.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    /// From the pen position to the bitmap's left edge, and up to its top edge, in pixels.
    int left = 0;
    int top = 0;
    std::vector<unsigned char> coverage;
};

/// One face of a font file: FreeType draws it, HarfBuzz shapes it.
class Font {
public:
    /// Opens the face of a collection whose family name contains `familyHint`, or the first face. Throws
    /// `FontError`.
    Font(const std::filesystem::path& file, std::string_view familyHint = {});
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& FamilyName() const { return family; }
    bool IsBold() const { return bold; }
    bool HasCharacter(char32_t c) const;
    /// Above and below the baseline, and the distance between lines, in em.
    float Ascender() const { return ascender; }
    float Descender() const { return descender; }
    float LineHeight() const { return lineHeight; }

    /// Shapes left-to-right text. Ligatures are off, so each character keeps a glyph of its own for effects to move.
    std::vector<ShapedGlyph> Shape(std::u32string_view text) const;
    /// Draws a glyph at `pixelSize`; `embolden` thickens the strokes of a face that has no bold of its own.
    GlyphBitmap Render(unsigned glyph, int pixelSize, bool embolden) const;

private:
    FT_FaceRec_* face = nullptr;
    hb_font_t* shaper = nullptr;
    std::string family;
    bool bold = false;
    float ascender = 0.8f;
    float descender = -0.2f;
    float lineHeight = 1.2f;
    float unitsPerEm = 1000;
};

} // namespace engine
