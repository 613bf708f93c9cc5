#pragma once

#include "engine/text/Font.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Story and titles are set in the calligraphic face, small labels in the plain sans.
enum class Typeface { Story, Label };

/// Where font files are looked for, without fontconfig.
struct FontSearchList {
    std::vector<std::filesystem::path> folders;

    /// The folders of the setting "fonts.folders" (separated by ':') first, then the player's and the system's font
    /// folders.
    static FontSearchList FromSettings();
};

/// The game's fonts, opened on first use. A character the chosen face lacks is taken from the next face that has it.
class FontLibrary {
public:
    explicit FontLibrary(FontSearchList search = FontSearchList::FromSettings());

    static FontLibrary& Shared();

    /// The faces to try, the typeface's own first. Throws `FontError` when not one font file can be found.
    const std::vector<const Font*>& Chain(Typeface typeface, bool bold);
    /// The first face of the chain that has `c`, or the first face when none has.
    const Font& FontFor(Typeface typeface, bool bold, char32_t c);

    /// The regular and bold faces of the game's fonts whose family is `family` ("LXGW WenKai"); empty when the game
    /// has no such font.
    std::vector<const Font*> Faces(std::string_view family);

    std::optional<std::filesystem::path> Find(const std::string& fileName);

private:
    const Font* open(const std::string& fileName, std::string_view familyHint);

    FontSearchList search;
    std::optional<std::map<std::string, std::filesystem::path>> files;
    std::map<std::string, std::unique_ptr<Font>> opened;
    std::map<std::pair<Typeface, bool>, std::vector<const Font*>> chains;
};

} // namespace engine
