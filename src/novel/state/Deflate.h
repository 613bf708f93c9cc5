#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace novel {

/// A compressed stream that is damaged, cut short, or inflates past its limit.
class InflateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Saves and downloaded archives never come near this; anything larger is treated as damaged.
inline constexpr std::size_t maxInflatedSize = 64 * 1024 * 1024;

/// A raw Deflate stream (no zlib or gzip wrapper).
std::string DeflateRaw(std::string_view bytes);
/// Inflates a raw Deflate stream; bytes after its end are ignored. Throws InflateError.
std::string InflateRaw(std::string_view bytes, std::size_t limit = maxInflatedSize);

} // namespace novel
