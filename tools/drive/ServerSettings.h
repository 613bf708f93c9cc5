#pragma once

#include <filesystem>
#include <string>

namespace drive {

/// The settings of `own` (none when empty) with the game's addresses pointed at a local server at `root` and its
/// time server on `ntpPort`, written into `dir`; answers the file.
std::filesystem::path WriteServerSettings(const std::string& own, const std::string& root, int ntpPort,
                                          const std::filesystem::path& dir);

} // namespace drive
