#include "core/StringExtension.h"

namespace StringExtension {

namespace {

/// Decodes the code point at `text[at]`; a malformed sequence reads as U+FFFD of one byte.
char32_t Decode(std::string_view text, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    length = 1;
    if (lead < 0x80)
        return lead;
    const std::size_t size = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (size == 0 || at + size > text.size())
        return U'\uFFFD';
    char32_t code = lead & (0x7F >> size);
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return U'\uFFFD';
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    if ((size == 3 && (code < 0x800 || (code >= 0xD800 && code < 0xE000))) ||
        (size == 4 && (code < 0x10000 || code > 0x10FFFF)))
        return U'\uFFFD';
    length = size;
    return code;
}

/// The start of the code point that ends just before `end`.
std::size_t StartOfLast(std::string_view text, std::size_t end) {
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    return start;
}

} // namespace

bool IsNullOrEmpty(const std::optional<std::string>& str) {
    return !str || str->empty();
}
bool IsNotNullOrEmpty(const std::optional<std::string>& str) {
    return !IsNullOrEmpty(str);
}
std::string OrIfNullOrEmpty(const std::optional<std::string>& self, std::string fallback) {
    return IsNullOrEmpty(self) ? std::move(fallback) : *self;
}

std::int32_t GetFnv1aHashCode(std::string_view str) {
    std::uint32_t hash = 2166136261u;
    for (const char16_t unit : ToUtf16(str)) {
        hash ^= unit;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

bool IsUnicodeWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view TrimUnicode(std::string_view text) {
    std::size_t begin = 0;
    std::size_t length = 0;
    while (begin < text.size() && IsUnicodeWhiteSpace(Decode(text, begin, length)))
        begin += length;
    std::size_t end = text.size();
    while (end > begin) {
        const std::size_t start = StartOfLast(text, end);
        if (!IsUnicodeWhiteSpace(Decode(text, start, length)) || start + length != end)
            break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

bool IsBlank(std::string_view text) {
    return TrimUnicode(text).empty();
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size(); at += length) {
        const char32_t code = Decode(text, at, length);
        if (code >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
    }
    return units;
}

} // namespace StringExtension
