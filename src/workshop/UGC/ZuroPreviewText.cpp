/*
 * Turns stored puzzle data into the short texts a preview shows, and says why a puzzle cannot be
 * played. The introduction is tested for centring, stripped of tags and then either squeezed into
 * one run or split into trimmed lines, with a fresh indent tag put in front. The functions keep no
 * state, and missing input gives an empty text, a dash or a reason.
 */
#include "workshop/UGC/ZuroPreviewText.h"

#include "workshop/UGC/UgcLocale.h"

#include "puzzle/ZuroRun.h"
#include "state/UIStrings.h"
#include "state/Ugc/PersistentUgcInfo.h"

#include "engine/text/Unicode.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

namespace ZuroPreviewText {

namespace {

// Drops everything from a '<' to the next '>', whether or not it is a real tag: "2 < 3 and 5 > 4"
// loses its middle. A '<' with no '>' after it is kept. Working on bytes is sound because neither
// character occurs inside a multi-byte UTF-8 sequence.
std::string WithoutTags(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            plain += text[i];
            continue;
        }
        i = close;
    }
    return plain;
}

bool OpensCentred(std::string_view text) {
    const std::u32string points = engine::DecodeUtf8(text);
    std::size_t first = 0;
    while (first < points.size() && engine::IsUnicodeWhiteSpace(points[first]))
        ++first;
    constexpr std::u32string_view tag = U"<align=center>";
    // first never exceeds the size, so the subtraction cannot wrap; the check also keeps
    // std::equal from reading past the end.
    if (points.size() - first < tag.size())
        return false;
    return std::equal(tag.begin(), tag.end(), points.begin() + static_cast<std::ptrdiff_t>(first),
                      [](char32_t want, char32_t got) {
                          // Only ASCII is lowered, which keeps std::tolower within its valid
                          // range; other characters must match as they are.
                          return want == (got < 128 ? static_cast<char32_t>(std::tolower(static_cast<int>(got))) : got);
                      });
}

std::u32string WithoutWhiteSpace(std::u32string_view text) {
    std::u32string kept;
    std::ranges::copy_if(text, std::back_inserter(kept), [](char32_t c) { return !engine::IsUnicodeWhiteSpace(c); });
    return kept;
}

std::vector<std::string> NonBlankLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A start equal to the size is allowed and yields one empty last piece, which is dropped as
    // blank. Each pass moves start past end, so the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::u32string line = engine::DecodeUtf8(text.substr(start, end - start));
        // Only leading white space is trimmed: "  a b " becomes "a b ".
        const auto first = std::ranges::find_if_not(line, engine::IsUnicodeWhiteSpace);
        if (first != line.end())
            lines.push_back(engine::EncodeUtf8(std::u32string_view(first, line.end())));
        // "\r\n" is one break.
        start = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
    }
    return lines;
}

} // namespace

std::string PreprocessIntroText(const std::optional<std::string>& text, const std::string& lang) {
    if (!text || text->empty())
        return "";
    const std::string indent = std::string("<line-indent=") + (UgcLocale::IsCJKLocale(lang) ? "2em" : "1em") + ">";
    // Must look at the raw text, since WithoutTags removes the very tag it searches for.
    const bool centred = OpensCentred(*text);
    const std::string plain = WithoutTags(*text);
    if (centred)
        return indent + engine::EncodeUtf8(WithoutWhiteSpace(engine::DecodeUtf8(plain)));
    const std::vector<std::string> lines = NonBlankLines(plain);
    if (lines.empty())
        return "";
    std::string joined;
    // Lines are never empty here, so an empty joined marks the first one. In English, "  One", a
    // blank line and " Two" become "One" and "Two" on two lines behind a single 1em indent.
    for (const std::string& line : lines)
        joined += (joined.empty() ? "" : "\n") + line;
    return indent + joined;
}

std::string ListedDateLine(std::optional<std::int64_t> updatedSeconds) {
    // Zero is a known time and shows as 1970-01-01 00:00:00Z; only an absent value gives "-".
    const std::string when =
        updatedSeconds ? engine::DateTime::FromUnixSeconds(*updatedSeconds).ToString("yyyy-MM-dd HH:mm:ss") + "Z"
                       : std::string("-");
    return UIStrings::Format(UIStrings::最后更新, when);
}

std::optional<std::string> UnplayableReason(const PersistentUgcInfo& info) {
    // Tested first because the story is dereferenced below. The keyword set only has to exist; its
    // content is not examined here.
    if (!info.storyFlowData || !info.storyKeywordData)
        return "the puzzle has no story or no keywords";
    return CheckPlayablePuzzle(*info.storyFlowData);
}

} // namespace ZuroPreviewText
