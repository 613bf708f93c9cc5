/*
 * Opens one face of a font file with FreeType, shapes text with HarfBuzz and renders glyphs to
 * coverage bitmaps. Both libraries read through the same FreeType face, whose bytes come from the
 * file on demand. Shaping yields glyph indices with offsets and advances in fractions of an em, so
 * they do not depend on size; rendering takes such an index together with a pixel size.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <hb.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <fmt/std.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace engine {

namespace {

// Started on first use and kept for the rest of the process. If starting throws, the static stays
// uninitialised and the next call tries again.
FT_Library library() {
    static FT_Library shared = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0)
            throw FontError("FreeType could not start");
        return created;
    }();
    return shared;
}

// A font file is read piece by piece as glyphs are drawn, never mapped: a collection of Chinese faces runs to
// tens of megabytes, and every glyph drawn from a mapping would keep its pages, and their neighbours, resident.
unsigned long ReadFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    // FreeType uses a count of 0 as a seek, where the result is an error code and not a number of
    // bytes: 0 for success, nonzero for failure.
    if (count == 0)
        return offset <= stream->size ? 0 : 1;
    unsigned long done = 0;
    while (done < count) {
        // `pread` may return less than asked, hence the loop. It takes its own offset, so the
        // descriptor's file position plays no part.
        const ssize_t got = pread(stream->descriptor.value, buffer + done, count - done, off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        // An error or the end of the file stops the loop; FreeType sees the short count as a
        // failed read.
        if (got <= 0)
            break;
        done += static_cast<unsigned long>(got);
    }
    return done;
}

// Frees what `OpenFontFace` allocated, both the descriptor and the stream record.
void CloseFontFile(FT_Stream stream) {
    close(static_cast<int>(stream->descriptor.value));
    delete stream;
}

FT_Error OpenFontFace(const std::filesystem::path& file, FT_Long index, FT_Face* face) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return FT_Err_Cannot_Open_Resource;
    struct stat status{};
    // The stream needs a size up front, which `fstat` gives for a regular file. A directory can
    // also be opened read-only, so it is turned away here. Until the stream takes over the
    // descriptor, this function has to close it itself.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return FT_Err_Cannot_Open_Resource;
    }
    // On the heap because FreeType goes on using the record after this function returns, for as
    // long as the face is open.
    auto* stream = new FT_StreamRec{};
    stream->size = static_cast<unsigned long>(status.st_size);
    stream->descriptor.value = descriptor;
    stream->read = ReadFontFile;
    stream->close = CloseFontFile;
    FT_Open_Args arguments{};
    arguments.flags = FT_OPEN_STREAM;
    arguments.stream = stream;
    // FreeType closes the stream, through CloseFontFile, with the face or when the face cannot be opened.
    return FT_Open_Face(library(), &arguments, index, face);
}

// HarfBuzz gets each table it shapes with as a copy of its own, read through the face. The outlines are left out:
// shaping needs them only for the extents of marks that a face does not place itself, and they are most of the file.
hb_blob_t* ReferenceFontTable(hb_face_t*, hb_tag_t tag, void* user) {
    // Tag 0 asks for the whole font file instead of one table. HarfBuzz treats a null answer as an
    // empty table.
    if (tag == 0 || tag == HB_TAG('C', 'F', 'F', ' ') || tag == HB_TAG('C', 'F', 'F', '2') ||
        tag == HB_TAG('g', 'l', 'y', 'f') || tag == HB_TAG('l', 'o', 'c', 'a'))
        return nullptr;
    auto face = static_cast<FT_Face>(user);
    FT_ULong length = 0;
    // With no buffer and a length of 0, this call just reports the table's size. The upper limit
    // is there because a blob's length is an `unsigned`.
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || length == 0 || length > UINT_MAX)
        return nullptr;
    auto* bytes = static_cast<FT_Byte*>(std::malloc(length));
    if (!bytes)
        return nullptr;
    if (FT_Load_Sfnt_Table(face, tag, 0, bytes, &length) != 0) {
        std::free(bytes);
        return nullptr;
    }
    // The blob takes over the bytes and releases them with `std::free`, which is why they come
    // from `malloc`.
    return hb_blob_create(reinterpret_cast<const char*>(bytes), static_cast<unsigned>(length), HB_MEMORY_MODE_WRITABLE,
                          bytes, std::free);
}

} // namespace

// Index -1 opens the file just to learn how many faces it holds. With a hint, the first face whose
// family name contains it is taken, and faces that do not open are skipped. With no hint or no
// match, face 0 is used.
Font::Font(const std::filesystem::path& file, std::string_view familyHint) {
    FT_Long index = 0;
    FT_Face probe = nullptr;
    if (OpenFontFace(file, -1, &probe) != 0)
        throw FontError(fmt::format("{}: not a font", file));
    FT_Long faces = probe->num_faces;
    FT_Done_Face(probe);
    for (FT_Long i = 0; i < faces && !familyHint.empty(); ++i) {
        if (OpenFontFace(file, i, &probe) != 0)
            continue;
        bool matches =
            probe->family_name && std::string_view(probe->family_name).find(familyHint) != std::string_view::npos;
        FT_Done_Face(probe);
        if (matches) {
            index = i;
            break;
        }
    }
    if (OpenFontFace(file, index, &face) != 0)
        throw FontError(fmt::format("{}: face {} cannot be read", file, index));
    family = face->family_name ? face->family_name : file.stem().string();
    bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    // A face that is not scalable may report 0 units per em; 1000 then stands in so that later
    // divisions work, and the metrics below are not taken from the face.
    unitsPerEm = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 1000.0f;
    if (face->units_per_EM > 0) {
        // Metrics become fractions of an em: an ascender of 880 in a face of 1000 units gives
        // 0.88. FreeType's descender is normally negative, being below the baseline.
        ascender = static_cast<float>(face->ascender) / unitsPerEm;
        descender = static_cast<float>(face->descender) / unitsPerEm;
        lineHeight = static_cast<float>(face->height) / unitsPerEm;
    }

    // The shaping face reads through the FreeType face, which outlives it.
    hb_face_t* shapingFace = hb_face_create_for_tables(ReferenceFontTable, face, nullptr);
    hb_face_set_upem(shapingFace, face->units_per_EM > 0 ? face->units_per_EM : 1000);
    hb_face_set_glyph_count(shapingFace, static_cast<unsigned>(face->num_glyphs));
    shaper = hb_font_create(shapingFace);
    // The HarfBuzz font holds its own reference to the face, so this drops just the local one.
    hb_face_destroy(shapingFace);
    // With the scale equal to the units per em, HarfBuzz answers in font units, and `Shape`
    // divides by the same number: an advance of 500 out of 1000 becomes 0.5.
    hb_font_set_scale(shaper, static_cast<int>(unitsPerEm), static_cast<int>(unitsPerEm));
}

Font::~Font() {
    // The shaper goes first, since its table callback reads through the FreeType face.
    hb_font_destroy(shaper);
    FT_Done_Face(face);
}

bool Font::HasCharacter(char32_t c) const {
    // Glyph 0 is the missing-glyph box, so it means the face does not map the character.
    return FT_Get_Char_Index(face, c) != 0;
}

std::vector<ShapedGlyph> Font::Shape(std::u32string_view text) const {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()), 0,
                        static_cast<int>(text.size()));
    // Set before guessing, which fills in just what is still unset: script and language come from
    // the text, while the direction stays left to right.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    // Keeps HarfBuzz from merging the clusters of a base and its marks, so a glyph's cluster leads
    // back to a single index in `text`.
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
    // Turns off standard and contextual ligatures, so that "fi" is not joined by them into one
    // glyph.
    static const hb_feature_t features[] = {{HB_TAG('l', 'i', 'g', 'a'), 0, 0, HB_FEATURE_GLOBAL_END},
                                            {HB_TAG('c', 'l', 'i', 'g'), 0, 0, HB_FEATURE_GLOBAL_END}};
    hb_shape(shaper, buffer, features, 2);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<ShapedGlyph> glyphs;
    glyphs.reserve(count);
    // After shaping, `codepoint` holds a glyph index of this face, the kind of number `Render`
    // expects, and no longer a character.
    for (unsigned i = 0; i < count; ++i)
        glyphs.push_back({infos[i].codepoint, infos[i].cluster, static_cast<float>(positions[i].x_advance) / unitsPerEm,
                          static_cast<float>(positions[i].x_offset) / unitsPerEm,
                          static_cast<float>(positions[i].y_offset) / unitsPerEm});
    hb_buffer_destroy(buffer);
    return glyphs;
}

GlyphBitmap Font::Render(unsigned glyph, int pixelSize, bool embolden) const {
    GlyphBitmap bitmap;
    // The size is state of the shared face, so it is set on each call; a width of 0 means the same
    // as the height. Hinting and embedded bitmaps are skipped, so the shape comes from the
    // outline. On failure the bitmap is returned unfilled.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return bitmap;
    // The strength is in 1/64 pixel, so it grows with the size: at 32 pixels it is 96, or 1.5
    // pixels.
    if (embolden && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&face->glyph->outline, pixelSize * 3);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return bitmap;
    // This bitmap belongs to the face's glyph slot and is overwritten by the next glyph, so its
    // pixels are copied out.
    const FT_Bitmap& source = face->glyph->bitmap;
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    bitmap.left = face->glyph->bitmap_left;
    bitmap.top = face->glyph->bitmap_top;
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
    // Source rows are `pitch` bytes apart, while the copy is packed. With a width of 10 and a
    // pitch of 12, row 2 is read from byte 24 and written at 20.
    for (int row = 0; row < bitmap.height; ++row)
        std::copy_n(source.buffer + row * source.pitch, bitmap.width,
                    bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width);
    return bitmap;
}

} // namespace engine
