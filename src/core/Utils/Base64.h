#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Utils {

/// Standard Base64 on one line, padded with "=".
std::string ToBase64(std::span<const std::uint8_t> bytes);

/// Reads standard Base64; white space anywhere is ignored, so pasted text with line breaks still decodes. Any other
/// character outside the alphabet, or a length that is not a multiple of 4, throws std::invalid_argument.
std::vector<std::uint8_t> FromBase64(std::string_view text);

} // namespace Utils
