#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace Utils {

/// Writes every file of the game: the bytes go to the path followed by ".tmp", are flushed to the disk, and the
/// temporary file then takes the place of the old one. A failure throws std::system_error, removes the temporary
/// file and leaves the old file as it was.
void WriteFileReplacing(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace Utils
