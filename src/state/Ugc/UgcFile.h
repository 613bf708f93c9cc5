#pragma once

#include "state/Ugc/PersistentUgcInfo.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

/// No "main.zuro" of a puzzle within the text limit comes near this size, so a larger file is not read at all.
inline constexpr std::size_t MaxUgcFileBytes = 2 * 1024 * 1024;

/// The content of "main.zuro" for a puzzle's JSON text: Base64 of its raw Deflate.
std::string EncodeUgcFile(std::string_view json);
/// The puzzle in the content of a "main.zuro". Throws for bad Base64, damaged or cut Deflate data, a text that
/// inflates past `PersistentUgcData::MaxJsonBytes`, and JSON that is invalid, too deep or not a puzzle.
std::shared_ptr<PersistentUgcInfo> DecodeUgcFile(std::string_view content);

/// Parses JSON that came from outside the game; nesting deeper than `Utils::MaxDocumentDepth` throws before it can
/// exhaust the stack.
nlohmann::ordered_json ParseOutsideJson(std::string_view text);
