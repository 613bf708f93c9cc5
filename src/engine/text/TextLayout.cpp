/*
 * Turns marked-up text into placed, coloured quads inside a rectangle, with y pointing up.
 * LayOutText makes one Layouter and runs it once, or at several sizes when the font size has to be
 * searched for. A run parses the markup, shapes all characters, then breaks each paragraph into
 * lines from the top down, and at last shifts everything for vertical alignment. The parsed,
 * shaped and placed characters are parallel arrays, so one index means the same character in all
 * three. Shaping must come first because breaking needs the advances, and the shift must come last
 * because it needs the full height.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Unicode.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// Takes the point in the layout's own coordinates, before any drawing origin is added. Cells span
// the whole line height, so a point above a small letter still finds its link.
int TextLayout::FindLink(glm::vec2 point) const {
    for (const auto& character : characters)
        if (character.link >= 0 && character.cell.Contains(point))
            return character.link;
    return -1;
}

namespace {

/// A character as shaped, before it has a place.
struct Shaped {
    // Stays null for line breaks, sprites and characters that no glyph was reported for. line()
    // then measures with the primary font, and place() draws no glyph.
    const Font* font = nullptr;
    unsigned glyph = 0;
    // Set when bold was asked for but the chosen face is not bold itself, so the atlas is asked to
    // thicken the glyph.
    bool embolden = false;
    // In design units, with the character spacing included once shape() is done.
    float advance = 0;
    glm::vec2 offset{};
};

// Each index moves 0.09 round the colour circle, so the colours come round after about eleven
// characters. Index 5 gives hue 2.7 and x 0.7, which is {0, 1, 0.7} before the mix with white.
// Spaces and line breaks use up an index too.
Color32 rainbowColor(std::size_t index, std::uint8_t alpha) {
    float hue = std::fmod(static_cast<float>(index) * 0.09f, 1.0f) * 6.0f;
    float x = 1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f);
    glm::vec3 rgb = hue < 1   ? glm::vec3{1, x, 0}
                    : hue < 2 ? glm::vec3{x, 1, 0}
                    : hue < 3 ? glm::vec3{0, 1, x}
                    : hue < 4 ? glm::vec3{0, x, 1}
                    : hue < 5 ? glm::vec3{x, 0, 1}
                              : glm::vec3{1, 0, x};
    // Pastel, so that light text on the dark panels keeps its contrast.
    rgb = glm::mix(rgb, glm::vec3{1}, 0.35f);
    Color32 color = ToColor32({rgb, 1});
    color.a = alpha;
    return color;
}

class Layouter {
public:
    // Keeps references to the style, fonts and atlas, so these must outlive the layouter. The font
    // chain must have at least one face, as its front is dereferenced here.
    Layouter(const TextSettings& style, glm::vec2 size, const SpriteSheet* sprites, FontLibrary& fonts,
             GlyphAtlas& atlas)
        : style(style),
          size(size),
          sprites(sprites),
          fonts(fonts),
          atlas(atlas),
          primary(*fonts.Chain(style.typeface, style.bold).front()) {}

    // May be called again with another size: the parsed text, shapes, layout, cursor and widest
    // excess are all set anew. Sizes in the markup can depend on the base size, which is why the
    // text is parsed on every run.
    TextLayout Run(std::string_view text, float fontSize) {
        MarkupSettings markup{fontSize,    style.bold,     style.color,
                              style.align, style.richText, sprites ? static_cast<int>(sprites->sprites.size()) : 0};
        rich = ParseRichText(text, markup);
        baseSize = fontSize;
        layout = {};
        layout.fontSize = fontSize;
        layout.links = rich.links;
        // Read before place() asks the atlas for glyphs, so a generation that changes during this
        // run leaves the older number in the layout.
        layout.atlasGeneration = atlas.Generation();
        layout.characters.resize(rich.characters.size());
        shape();
        // With y up, the first line starts at the top edge and the cursor moves down from there.
        cursor = size.y;
        // Auto-size runs one layouter at several sizes: a line too wide at one size says nothing about the next.
        widest = 0;
        std::size_t start = 0;
        // The loop goes one past the last character so that the end of the text closes a paragraph
        // too. Empty text therefore still gives one line, and "a\n" gives two, the second of them
        // empty.
        for (std::size_t i = 0; i <= rich.characters.size(); ++i)
            if (i == rich.characters.size() || rich.characters[i].code == U'\n') {
                paragraph(start, i);
                start = i + 1;
            }
        finish();
        return std::move(layout);
    }

private:
    // Shapes the text in runs that share a face and boldness, since a font has to see neighbouring
    // characters together to kern or join them. Sprites and line breaks end a run.
    void shape() {
        shaped.assign(rich.characters.size(), {});
        std::size_t i = 0;
        while (i < rich.characters.size()) {
            const auto& first = rich.characters[i];
            if (first.code == U'\n' || first.sprite >= 0) {
                ++i;
                continue;
            }
            const Font* font = &fonts.FontFor(style.typeface, first.bold, first.code);
            std::size_t end = i + 1;
            for (; end < rich.characters.size(); ++end) {
                const auto& next = rich.characters[end];
                if (next.code == U'\n' || next.sprite >= 0 || next.bold != first.bold)
                    break;
                // Spaces stay with the run around them, whichever face has them.
                if (!IsUnicodeWhiteSpace(next.code) && &fonts.FontFor(style.typeface, next.bold, next.code) != font)
                    break;
            }
            std::u32string run;
            for (std::size_t k = i; k < end; ++k)
                run.push_back(rich.characters[k].code);
            for (const ShapedGlyph& glyph : font->Shape(run)) {
                auto& target = shaped[i + glyph.character];
                const auto& character = rich.characters[i + glyph.character];
                // Shaping results are in units of the font size, so a run may mix sizes: an
                // advance of 0.5 becomes 18 at size 36 and 9 at size 18.
                float fontSize = character.size;
                // Glyph 0 is a font's glyph for characters it lacks. Control characters and white
                // space are left out because they draw nothing anyway.
                if (glyph.glyph == 0 && character.code >= U' ' && !IsUnicodeWhiteSpace(character.code))
                    layout.missingGlyph = true;
                if (target.font) {
                    // A second glyph of one character, such as a mark: only its advance counts.
                    target.advance += glyph.advance * fontSize;
                    continue;
                }
                target = {font, glyph.glyph, first.bold && !font->IsBold(), glyph.advance * fontSize,
                          glm::vec2{glyph.offsetX, glyph.offsetY} * fontSize};
            }
            i = end;
        }
        for (std::size_t k = 0; k < shaped.size(); ++k) {
            const auto& character = rich.characters[k];
            if (character.sprite >= 0) {
                const Sprite& sprite = sprites->sprites[static_cast<std::size_t>(character.sprite)];
                auto native = sprite.NativeSize();
                // A sprite is as tall as the text size and keeps its proportions: 64 by 32 at size
                // 36 is 72 wide. One without height counts as square.
                shaped[k].advance = native.y > 0 ? character.size * native.x / native.y : character.size;
            }
            if (character.code != U'\n')
                shaped[k].advance += style.characterSpacing;
        }
    }

    // Takes both indents from the line's first character, and adds the line indent only where a
    // paragraph starts. In a label 400 wide, 10% and 1em at size 36 make 76 on the first line and
    // 40 on the others.
    float indentOf(std::size_t character, bool firstOfParagraph) const {
        const auto& c = rich.characters[character];
        float indent = c.indent.Resolve(size.x, c.size);
        if (firstOfParagraph)
            indent += c.lineIndent.Resolve(size.x, c.size);
        return indent;
    }

    // Fills lines greedily with the characters from start up to, but not including, end, which is
    // a line break or the end of the text. The opportunities count from the paragraph's start,
    // hence the subtraction when they are read.
    void paragraph(std::size_t start, std::size_t end) {
        std::u32string codes;
        for (std::size_t i = start; i < end; ++i)
            codes.push_back(rich.characters[i].code);
        auto opportunities = LineBreakOpportunities(codes);

        std::size_t lineStart = start;
        float x = 0;
        std::size_t lastBreak = 0;
        for (std::size_t i = start; i < end; ++i) {
            if (i > lineStart && opportunities[i - start])
                lastBreak = i;
            float available = size.x - (lineStart < end ? indentOf(lineStart, lineStart == start) : 0);
            float advance = shaped[i].advance;
            // A line keeps at least one character, however narrow the label, so each wrap makes
            // progress. White space may hang over the edge without causing a wrap, and the 0.01
            // absorbs rounding in the summed advances.
            if (style.wrap && i > lineStart && x + advance > available + 0.01f &&
                !IsUnicodeWhiteSpace(rich.characters[i].code)) {
                // A lastBreak of 0 means none was found, as a real one lies beyond lineStart.
                std::size_t breakAt = lastBreak > lineStart ? lastBreak : i;
                // A run with no opportunity is cut, but still never before closing punctuation nor after an
                // opening bracket.
                if (lastBreak <= lineStart)
                    while (breakAt > lineStart + 1 && (IsLineStartForbidden(rich.characters[breakAt].code) ||
                                                       IsLineEndForbidden(rich.characters[breakAt - 1].code)))
                        --breakAt;
                line(lineStart, breakAt, start, false);
                lineStart = breakAt;
                lastBreak = 0;
                x = 0;
                // Characters between the break and i move to the new line, so their widths count
                // there. With advances of 10, room for 35 and a break allowed before character 2,
                // character 3 wraps: x restarts at 10 and becomes 20.
                for (std::size_t k = lineStart; k < i; ++k)
                    x += shaped[k].advance;
            }
            x += advance;
        }
        // The break character itself ends the last line of its paragraph.
        line(lineStart, std::min(end + 1, rich.characters.size()), start, true);
    }

    // Measures the characters from first up to end, sets the line at the cursor and moves the
    // cursor below it. The range may be empty, for empty text or after a final line break.
    void line(std::size_t first, std::size_t end, std::size_t paragraphStart, bool endsParagraph) {
        LaidOutLine placed{first, end - first};
        float ascent = 0, descent = 0, height = 0;
        std::size_t visibleEnd = end;
        // Trailing white space does not count towards the width, so centred and right-aligned
        // lines are set by what can be seen.
        while (visibleEnd > first && (rich.characters[visibleEnd - 1].code == U'\n' ||
                                      IsUnicodeWhiteSpace(rich.characters[visibleEnd - 1].code)))
            --visibleEnd;
        // Height comes from the whole range, trailing break included, so a blank line is as tall
        // as the size its break carries.
        for (std::size_t i = first; i < end; ++i) {
            const auto& c = rich.characters[i];
            const Font& font = shaped[i].font ? *shaped[i].font : primary;
            ascent = std::max(ascent, font.Ascender() * c.size);
            descent = std::min(descent, font.Descender() * c.size);
            height = std::max(height, font.LineHeight() * c.size);
            if (i < visibleEnd)
                placed.width += shaped[i].advance;
        }
        // Only an empty range or characters without height get here, and the label's base size
        // then gives the line its height.
        if (height == 0) {
            ascent = primary.Ascender() * baseSize;
            descent = primary.Descender() * baseSize;
            height = primary.LineHeight() * baseSize;
        }
        // Spacing belongs between characters, so the last visible one gives its share back.
        if (visibleEnd > first)
            placed.width -= style.characterSpacing;
        placed.top = cursor;
        // Extra line height is split evenly above and below. With ascent 30, descent -10, height
        // 50 and the cursor at 100, the baseline is at 65 and the bottom at 50.
        float leading = std::max(0.0f, height - (ascent - descent));
        placed.baseline = cursor - leading / 2 - ascent;
        placed.bottom = cursor - std::max(height, ascent - descent);
        cursor = placed.bottom - style.lineSpacing - (endsParagraph ? style.paragraphSpacing : 0);

        int lineIndex = static_cast<int>(layout.lines.size());
        bool firstOfParagraph = first == paragraphStart;
        float indent = first < rich.characters.size() ? indentOf(first, firstOfParagraph) : 0;
        float available = size.x - indent;
        // Negative when the line is too wide; a centred line then sticks out equally on both
        // sides.
        float free = available - placed.width;
        TextAlign align = first < rich.characters.size() ? rich.characters[first].align : style.align;
        float x = indent;
        // Justified text spreads the free width between visible characters: 40 over five
        // characters is 10 in each of four gaps. A paragraph's last line keeps its natural width.
        float gap = 0;
        if (align == TextAlign::Center)
            x += free / 2;
        else if (align == TextAlign::Right)
            x += free;
        else if (align == TextAlign::Justified && !endsParagraph && free > 0 && visibleEnd > first + 1)
            gap = free / static_cast<float>(visibleEnd - first - 1);

        for (std::size_t i = first; i < end; ++i) {
            place(i, x, placed, lineIndex);
            x += shaped[i].advance + (i + 1 < visibleEnd ? gap : 0);
        }
        layout.lines.push_back(placed);
        layout.contentSize.x = std::max(layout.contentSize.x, placed.width + indent);
        // Grows above 0 only when a line is wider than the room left by its indent, which finish()
        // reports as overflow.
        widest = std::max(widest, placed.width - available);
    }

    // Fills the layout's entry for one character whose left edge is at x. White space and breaks
    // get a cell but an empty quad, and stay invisible.
    void place(std::size_t index, float x, const LaidOutLine& line, int lineIndex) {
        const auto& c = rich.characters[index];
        auto& out = layout.characters[index];
        out.code = c.code;
        out.line = lineIndex;
        out.link = c.link;
        out.sprite = c.sprite;
        out.cell = {{x, line.bottom}, {x + shaped[index].advance, line.top}};

        Rect quad;
        std::array<glm::vec2, 4> uvs{};
        if (c.sprite >= 0) {
            const Sprite& sprite = sprites->sprites[static_cast<std::size_t>(c.sprite)];
            // The descender is negative, so sprites reach a little below the baseline: at -0.25
            // and size 40 they start 6 under it.
            float bottom = line.baseline + primary.Descender() * c.size * 0.6f;
            quad = {{x, bottom}, {x + shaped[index].advance - style.characterSpacing, bottom + c.size}};
            uvs = {sprite.Uv({0, 0}), sprite.Uv({0, 1}), sprite.Uv({1, 1}), sprite.Uv({1, 0})};
            out.page = -1;
            out.visible = true;
        } else if (shaped[index].font && c.code != U'\n' && !IsUnicodeWhiteSpace(c.code)) {
            // Glyphs are rasterised at the atlas's scale and measured in its pixels; unit turns
            // those back into design units. At scale 1.5, size 36 asks for 54 pixels, and a glyph
            // 27 pixels wide is drawn 18 wide.
            int pixelSize = std::max(1, static_cast<int>(std::lround(c.size * atlas.Scale())));
            const AtlasGlyph& glyph =
                atlas.Get(*shaped[index].font, shaped[index].glyph, pixelSize, shaped[index].embolden);
            float unit = 1.0f / atlas.Scale();
            glm::vec2 topLeft =
                glm::vec2{x, line.baseline} + shaped[index].offset +
                glm::vec2{static_cast<float>(glyph.bearing.x), static_cast<float>(glyph.bearing.y)} * unit;
            quad = {{topLeft.x, topLeft.y - static_cast<float>(glyph.size.y) * unit},
                    {topLeft.x + static_cast<float>(glyph.size.x) * unit, topLeft.y}};
            uvs = {glm::vec2{glyph.uvTopLeft.x, glyph.uvBottomRight.y}, glyph.uvTopLeft,
                   glm::vec2{glyph.uvBottomRight.x, glyph.uvTopLeft.y}, glyph.uvBottomRight};
            out.page = glyph.page;
            out.visible = glyph.size.x > 0 && glyph.size.y > 0;
        }

        // Sprites keep their own colours and take only the text's alpha. Rainbow wins over a
        // gradient, and a gradient replaces the plain colour.
        std::array<Color32, 4> colors{c.color, c.color, c.color, c.color};
        if (c.sprite >= 0)
            colors.fill({255, 255, 255, c.color.a});
        else if (c.rainbow)
            colors.fill(rainbowColor(index, c.color.a));
        else if (c.gradient) {
            auto withAlpha = [&](Color32 corner) {
                // Multiplies the two alphas in int before narrowing: 128 and 128 give 64.
                corner.a = static_cast<std::uint8_t>(corner.a * c.color.a / 255);
                return corner;
            };
            // Same order as the corners and uvs: lower left, upper left, upper right, lower right.
            colors = {withAlpha(c.gradient->bottomLeft), withAlpha(c.gradient->topLeft),
                      withAlpha(c.gradient->topRight), withAlpha(c.gradient->bottomRight)};
        }
        std::array<glm::vec2, 4> corners{quad.min, glm::vec2{quad.min.x, quad.max.y}, quad.max,
                                         glm::vec2{quad.max.x, quad.min.y}};
        for (int k = 0; k < 4; ++k)
            out.vertices[static_cast<std::size_t>(k)] = {corners[static_cast<std::size_t>(k)],
                                                         uvs[static_cast<std::size_t>(k)],
                                                         colors[static_cast<std::size_t>(k)]};
    }

    // Lines were set from the top, so the last line's bottom gives the height without the spacing
    // that would follow it. In a height of 100, content of 60 moves down 20 for the middle and 40
    // for the bottom.
    void finish() {
        float contentHeight = layout.lines.empty() ? 0 : size.y - layout.lines.back().bottom;
        layout.contentSize.y = contentHeight;
        layout.overflows = contentHeight > size.y + 0.5f || widest > 0.5f;
        float shift = 0;
        if (style.verticalAlign == VerticalAlign::Middle)
            shift = -(size.y - contentHeight) / 2;
        else if (style.verticalAlign == VerticalAlign::Bottom)
            shift = -(size.y - contentHeight);
        for (auto& line : layout.lines) {
            line.baseline += shift;
            line.top += shift;
            line.bottom += shift;
        }
        for (auto& character : layout.characters) {
            for (auto& vertex : character.vertices)
                vertex.position.y += shift;
            character.cell.min.y += shift;
            character.cell.max.y += shift;
            // Judged after the shift and by whole lines: one that reaches more than half a unit
            // below the rectangle is hidden entirely. The overflow flag remains set.
            if (style.overflow == TextOverflow::Truncate &&
                layout.lines[static_cast<std::size_t>(character.line)].bottom < -0.5f)
                character.visible = false;
        }
    }

    const TextSettings& style;
    glm::vec2 size;
    const SpriteSheet* sprites;
    FontLibrary& fonts;
    GlyphAtlas& atlas;
    // Supplies the measures for sprites, breaks and empty lines, which have no font of their own.
    const Font& primary;

    RichText rich;
    std::vector<Shaped> shaped;
    TextLayout layout;
    float baseSize = 0;
    // The y of the next line's top.
    float cursor = 0;
    float widest = 0;
};

} // namespace

// Auto-size tries the largest size first, so text that fits there costs a single run. If even the
// smallest overflows, that layout is returned with its overflow flag set.
TextLayout LayOutText(std::string_view text, const TextSettings& style, glm::vec2 size, const SpriteSheet* sprites,
                      FontLibrary& fonts, GlyphAtlas& atlas) {
    Layouter layouter(style, size, sprites, fonts, atlas);
    if (!style.autoSize)
        return layouter.Run(text, style.fontSize);
    float low = std::min(style.minSize, style.maxSize), high = std::max(style.minSize, style.maxSize);
    TextLayout best = layouter.Run(text, high);
    if (!best.overflows)
        return best;
    best = layouter.Run(text, low);
    if (best.overflows)
        return best;
    // Here low fits, high does not, and best is the layout at low. Each step halves the range:
    // from 18 to 72, eight steps narrow it to about 0.21.
    for (int step = 0; step < 8 && high - low > 0.25f; ++step) {
        float middle = (low + high) / 2;
        TextLayout attempt = layouter.Run(text, middle);
        if (attempt.overflows)
            high = middle;
        else {
            low = middle;
            best = std::move(attempt);
        }
    }
    return best;
}

} // namespace engine
