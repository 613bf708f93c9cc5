#pragma once

#include "core/Utils/Base64.h"
#include "core/Utils/Storage/Json.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Utils {

/// Bytes that are not what they claim to be: not gzip, cut short, or larger than allowed.
class InvalidDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The most that inflating a whole gzip array may produce; transfer codes are pasted by players.
inline constexpr std::size_t MaxInflatedSize = 8 * 1024 * 1024;

/// The gzip form of `bytes` at the default level.
std::vector<std::uint8_t> GZipCompress(std::span<const std::uint8_t> bytes);
/// Inflates a whole gzip array; throws InvalidDataError once the output passes MaxInflatedSize.
std::vector<std::uint8_t> GzipDecompress(std::span<const std::uint8_t> compressedBytes);
/// Inflates into the caller's buffer, which never grows: content longer than `buffer` throws InvalidDataError.
/// Answers the filled leading part of `buffer`.
std::span<std::uint8_t> GzipDecompress(std::span<const std::uint8_t> compressedBytes, std::span<std::uint8_t> buffer);

/// The value's compact JSON, gzipped, as Base64 on one line: the transfer code of a player's puzzle.
template <class T>
std::string SerializeToCompressedBase64(const T& obj) {
    const std::string json = ToJson(obj, JsonStyle::Compact);
    return ToBase64(GZipCompress({reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}));
}

void CheckCompressedBase64Argument(std::string_view compressedBase64j);

/// Reads a value back from its compressed text. White space in the text is ignored; anything else that is not
/// Base64 of gzip of JSON of a T throws.
template <class T>
T DeserializeFromCompressedBase64(std::string_view compressedBase64j) {
    CheckCompressedBase64Argument(compressedBase64j);
    const auto json = GzipDecompress(FromBase64(compressedBase64j));
    return FromJson<T>({reinterpret_cast<const char*>(json.data()), json.size()});
}

} // namespace Utils
