#pragma once

#include "engine/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>

class PersistentUgcInfo;

/// The texts of the puzzle previews.
namespace ZuroPreviewText {

/// The introduction as the preview shows it: tags gone, then either one centred run without white space (a text
/// that opens with "<align=center>", any letter case) or its non-blank lines left-trimmed; behind a line indent of
/// "2em" for Chinese, Japanese and Korean and "1em" otherwise. An empty `lang` means the locale shown now.
std::string PreprocessIntroText(const std::optional<std::string>& text, const std::string& lang);

/// "最后更新: 2024-03-09 14:05:00Z" for a time in seconds since 1970 (UTC); "最后更新: -" when it is unknown.
std::string ListedDateLine(std::optional<std::int64_t> updatedSeconds);

/// Why a downloaded puzzle cannot be played; absent when it can. A playable puzzle has its story row, its keyword
/// set and exactly three final questions, each with answers to choose from.
std::optional<std::string> UnplayableReason(const PersistentUgcInfo& info);

} // namespace ZuroPreviewText
