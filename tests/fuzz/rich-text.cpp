// Label markup, from the game's texts and from what players type: the first byte picks the settings. The links
// it reads must lie inside the text.

#include "engine/text/RichText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    engine::MarkupSettings settings;
    settings.richText = (data[0] & 1) == 0;
    settings.spriteCount = data[0] >> 4;
    settings.bold = data[0] & 2;
    const auto text =
        engine::ParseRichText(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), settings);
    for (const auto& link : text.links)
        if (link.first > text.characters.size() || link.count > text.characters.size() - link.first)
            std::abort();
    for (const auto& character : text.characters)
        if (character.sprite >= settings.spriteCount || !(character.size > 0) || character.size > 100000)
            std::abort();
    return 0;
}
