#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Code points of UTF-8 text; a broken sequence becomes U+FFFD, so no input can throw.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

/// The length in UTF-16 units, which is how the game counts, cuts and hashes text.
std::size_t Utf16Length(std::string_view text);

bool IsUnicodeWhiteSpace(char32_t c);
/// Without leading and trailing white space of any script, the ideographic space U+3000 included.
std::string TrimUnicode(std::string_view text);

/// Characters that never begin a line: closing punctuation, Chinese and Latin alike.
bool IsLineStartForbidden(char32_t c);
/// Characters that never end a line: opening brackets and quotes.
bool IsLineEndForbidden(char32_t c);

/// For each index i, whether a line may break just before character i (index 0 is always false). ICU's line
/// rules, tightened so that no line starts with closing punctuation such as "。" or "，".
std::vector<bool> LineBreakOpportunities(std::u32string_view text);

/// The word around the caret `position`, as the first position and the one past its end, by ICU's word rules
/// (so Chinese is cut into its words too). A caret just after a word takes that word; in a run of spaces or
/// punctuation that run is answered.
std::pair<int, int> WordAt(std::u32string_view text, int position);

} // namespace engine
