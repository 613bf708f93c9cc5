#include "core/Utils/Base64.h"

#include <array>
#include <stdexcept>

namespace Utils {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> DecodeTable = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < Alphabet.size(); ++i)
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}();

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

std::string ToBase64(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t triple = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6)
            text += Alphabet[triple >> shift & 0x3F];
    }
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        const std::uint32_t triple = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
        text += Alphabet[triple >> 18 & 0x3F];
        text += Alphabet[triple >> 12 & 0x3F];
        text += rest == 2 ? Alphabet[triple >> 6 & 0x3F] : '=';
        text += '=';
    }
    return text;
}

std::vector<std::uint8_t> FromBase64(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (const char c : text)
        if (!IsSpace(c))
            clean += c;
    if (clean.size() % 4 != 0)
        throw std::invalid_argument("Base64 text has a length of " + std::to_string(clean.size()) +
                                    ", not a multiple of 4");
    std::size_t padding = 0;
    if (!clean.empty() && clean.back() == '=')
        padding = clean.size() >= 2 && clean[clean.size() - 2] == '=' ? 2 : 1;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        std::uint32_t quad = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = clean[i + j];
            const bool padded = i + 4 == clean.size() && j >= 4 - padding;
            const int value = padded ? (c == '=' ? 0 : -1) : DecodeTable[static_cast<unsigned char>(c)];
            if (value < 0)
                throw std::invalid_argument("Base64 text has '" + std::string(1, c) + "' at position " +
                                            std::to_string(i + j));
            quad = quad << 6 | static_cast<std::uint32_t>(value);
        }
        bytes.push_back(static_cast<std::uint8_t>(quad >> 16));
        if (i + 4 < clean.size() || padding < 2)
            bytes.push_back(static_cast<std::uint8_t>(quad >> 8));
        if (i + 4 < clean.size() || padding < 1)
            bytes.push_back(static_cast<std::uint8_t>(quad));
    }
    return bytes;
}

} // namespace Utils
