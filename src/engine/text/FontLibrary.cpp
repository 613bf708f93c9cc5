/*
 * Finds font files by name in a list of folders, opens them on demand and orders them into
 * fallback chains by typeface and weight. A request passes from FontFor or Faces to Chain, then to
 * open and Find, and those last three each keep their results in a map. The pointers handed out
 * refer to fonts the library owns, so they must not outlive it.
 */
#include "engine/text/FontLibrary.h"

#include "engine/io/Settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

struct FaceFile {
    const char* regular;
    const char* bold;
    const char* familyHint;
};

constexpr FaceFile storyFace{"LXGWWenKai-Regular.ttf", "LXGWWenKai-Bold.ttf", ""};
// The collection holds one face per region; the game writes Simplified Chinese first.
constexpr FaceFile labelFace{"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", "CJK SC"};
constexpr FaceFile latinFallback{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", ""};

} // namespace

FontSearchList FontSearchList::FromSettings() {
    FontSearchList list;
    if (auto extra = Settings::Instance().GetString("fonts.folders")) {
        std::stringstream folders(*extra);
        // Empty pieces are dropped, so "/a::/b" gives /a and /b.
        for (std::string folder; std::getline(folders, folder, ':');)
            if (!folder.empty())
                list.folders.emplace_back(folder);
    }
    // HOME is consulted only when XDG_DATA_HOME is unset or empty.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        list.folders.emplace_back(std::filesystem::path(data) / "fonts");
    else if (const char* home = std::getenv("HOME"))
        list.folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    list.folders.emplace_back("/usr/local/share/fonts");
    list.folders.emplace_back("/usr/share/fonts");
    return list;
}

FontLibrary::FontLibrary(FontSearchList search) : search(std::move(search)) {}

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

std::optional<std::filesystem::path> FontLibrary::Find(const std::string& fileName) {
    if (!files) {
        // Set before the walk, so even a search that finds nothing counts as done. The folders are
        // read once, and a file installed later is not seen by this library.
        files.emplace();
        // Earlier folders win, so a folder named in the setting can replace a system font.
        for (const auto& folder : search.folders) {
            // With an error code in place of exceptions, a folder that is missing or can't be read
            // ends its own loop and the search goes on with the next one.
            std::error_code error;
            for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
                 it.increment(error))
                if (it->is_regular_file(error))
                    files->emplace(it->path().filename().string(), it->path());
        }
    }
    auto found = files->find(fileName);
    if (found == files->end())
        return std::nullopt;
    return found->second;
}

// Null means the file was not found. Fonts are kept by file name alone, so the hint matters only
// on the first opening.
const Font* FontLibrary::open(const std::string& fileName, std::string_view familyHint) {
    if (auto found = opened.find(fileName); found != opened.end())
        return found->second.get();
    auto path = Find(fileName);
    if (!path)
        return nullptr;
    auto& slot = opened[fileName];
    slot = std::make_unique<Font>(*path, familyHint);
    return slot.get();
}

const std::vector<const Font*>& FontLibrary::Chain(Typeface typeface, bool bold) {
    auto key = std::pair{typeface, bold};
    if (auto found = chains.find(key); found != chains.end())
        return found->second;
    const FaceFile& own = typeface == Typeface::Story ? storyFace : labelFace;
    const FaceFile& other = typeface == Typeface::Story ? labelFace : storyFace;
    std::vector<const Font*> chain;
    // Bold falls back per file, not per chain: a bold Label chain takes NotoSansCJK-Regular.ttc if
    // the bold collection is absent, and can still follow it with LXGWWenKai-Bold.ttf.
    for (const FaceFile* face : {&own, &other, &latinFallback}) {
        const Font* font = bold ? open(face->bold, face->familyHint) : nullptr;
        if (!font)
            font = open(face->regular, face->familyHint);
        if (font)
            chain.push_back(font);
    }
    if (chain.empty())
        throw FontError(fmt::format("no font found: the game needs {} and {} (packages fonts-lxgw-wenkai and "
                                    "fonts-noto-cjk), looked for in the setting fonts.folders and the font folders",
                                    storyFace.regular, labelFace.regular));
    // Map entries stay where they are when others are added, so the returned reference remains
    // valid.
    return chains.emplace(key, std::move(chain)).first->second;
}

std::vector<const Font*> FontLibrary::Faces(std::string_view family) {
    std::vector<const Font*> faces;
    // The same font turns up repeatedly, since both typefaces share their files and a missing bold
    // yields the regular, hence the check for duplicates.
    for (Typeface typeface : {Typeface::Story, Typeface::Label})
        for (bool bold : {false, true})
            for (const Font* font : Chain(typeface, bold))
                if (font->FamilyName() == family && std::ranges::find(faces, font) == faces.end())
                    faces.push_back(font);
    return faces;
}

const Font& FontLibrary::FontFor(Typeface typeface, bool bold, char32_t c) {
    const auto& chain = Chain(typeface, bold);
    for (const Font* font : chain)
        if (font->HasCharacter(c))
            return *font;
    // Chain throws rather than return an empty list, so there is a first face here.
    return *chain.front();
}

} // namespace engine
