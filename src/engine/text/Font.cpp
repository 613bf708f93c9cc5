#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <fmt/format.h>
#include <fmt/std.h>

#include <algorithm>

namespace engine {

namespace {

FT_Library library() {
    static FT_Library shared = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0)
            throw FontError("FreeType could not start");
        return created;
    }();
    return shared;
}

} // namespace

Font::Font(const std::filesystem::path& file, std::string_view familyHint) {
    FT_Long index = 0;
    FT_Face probe = nullptr;
    if (FT_New_Face(library(), file.c_str(), -1, &probe) != 0)
        throw FontError(fmt::format("{}: not a font", file));
    FT_Long faces = probe->num_faces;
    FT_Done_Face(probe);
    for (FT_Long i = 0; i < faces && !familyHint.empty(); ++i) {
        if (FT_New_Face(library(), file.c_str(), i, &probe) != 0)
            continue;
        bool matches =
            probe->family_name && std::string_view(probe->family_name).find(familyHint) != std::string_view::npos;
        FT_Done_Face(probe);
        if (matches) {
            index = i;
            break;
        }
    }
    if (FT_New_Face(library(), file.c_str(), index, &face) != 0)
        throw FontError(fmt::format("{}: face {} cannot be read", file, index));
    family = face->family_name ? face->family_name : file.stem().string();
    bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    unitsPerEm = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 1000.0f;
    if (face->units_per_EM > 0) {
        ascender = static_cast<float>(face->ascender) / unitsPerEm;
        descender = static_cast<float>(face->descender) / unitsPerEm;
        lineHeight = static_cast<float>(face->height) / unitsPerEm;
    }

    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
    if (!blob) {
        FT_Done_Face(face);
        throw FontError(fmt::format("{}: cannot be read", file));
    }
    hb_face_t* shapingFace = hb_face_create(blob, static_cast<unsigned>(index));
    hb_blob_destroy(blob);
    shaper = hb_font_create(shapingFace);
    hb_face_destroy(shapingFace);
    hb_font_set_scale(shaper, static_cast<int>(unitsPerEm), static_cast<int>(unitsPerEm));
}

Font::~Font() {
    hb_font_destroy(shaper);
    FT_Done_Face(face);
}

bool Font::HasCharacter(char32_t c) const {
    return FT_Get_Char_Index(face, c) != 0;
}

std::vector<ShapedGlyph> Font::Shape(std::u32string_view text) const {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()), 0,
                        static_cast<int>(text.size()));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
    static const hb_feature_t features[] = {{HB_TAG('l', 'i', 'g', 'a'), 0, 0, HB_FEATURE_GLOBAL_END},
                                            {HB_TAG('c', 'l', 'i', 'g'), 0, 0, HB_FEATURE_GLOBAL_END}};
    hb_shape(shaper, buffer, features, 2);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<ShapedGlyph> glyphs;
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        glyphs.push_back({infos[i].codepoint, infos[i].cluster, static_cast<float>(positions[i].x_advance) / unitsPerEm,
                          static_cast<float>(positions[i].x_offset) / unitsPerEm,
                          static_cast<float>(positions[i].y_offset) / unitsPerEm});
    hb_buffer_destroy(buffer);
    return glyphs;
}

GlyphBitmap Font::Render(unsigned glyph, int pixelSize, bool embolden) const {
    GlyphBitmap bitmap;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return bitmap;
    if (embolden && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&face->glyph->outline, pixelSize * 3);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return bitmap;
    const FT_Bitmap& source = face->glyph->bitmap;
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    bitmap.left = face->glyph->bitmap_left;
    bitmap.top = face->glyph->bitmap_top;
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
    for (int row = 0; row < bitmap.height; ++row)
        std::copy_n(source.buffer + row * source.pitch, bitmap.width,
                    bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width);
    return bitmap;
}

} // namespace engine
