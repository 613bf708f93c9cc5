/*
 * Reads slot files and converts between JSON text and its stored form, where both directions must
 * be given the same binary flag.
 */
#include "story/state/SlotFiles.h"

#include "novel/state/Deflate.h"

#include "engine/io/Files.h"

#include <stdexcept>

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

} // namespace

std::string ReadSlotFile(const std::filesystem::path& path) {
    auto bytes = engine::ReadFile(path);
    if (!bytes)
        throw std::runtime_error("cannot read " + path.string());
    return std::move(*bytes);
}

std::string EncodeSlot(std::string_view json, bool binary) {
    if (!binary)
        return std::string(json);
    return novel::DeflateRaw(std::string(byteOrderMark) + std::string(json));
}

std::string DecodeSlot(std::string_view bytes, bool binary) {
    auto text = binary ? novel::InflateRaw(bytes) : std::string(bytes);
    // Checked for both forms, though EncodeSlot writes the mark in the binary one alone, so plain
    // text with a mark loads too.
    if (std::string_view(text).starts_with(byteOrderMark))
        text.erase(0, byteOrderMark.size());
    return text;
}
