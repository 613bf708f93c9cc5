#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// Writes a whole file or leaves the old one: the bytes go to a temporary file beside it, which is flushed to disk and
/// then renamed over it. Makes the folder when needed. Throws `Error` naming the file.
void WriteFile(const std::filesystem::path& path, std::span<const std::byte> bytes);
void WriteFile(const std::filesystem::path& path, std::string_view text);

/// Absent when the file cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Where the player's files live: $XDG_DATA_HOME/vrellin, else ~/.local/share/vrellin.
std::filesystem::path PlayerFolder();
/// Puts the player's files elsewhere, as tests and the driver do; empty returns to the default.
void SetPlayerFolder(std::filesystem::path folder);

} // namespace engine
