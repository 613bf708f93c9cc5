/*
 * Converts between UTF-8 and code points, and answers questions about white space, words and line
 * breaks. Positions given and returned are indices of code points, while ICU's break iterators
 * count UTF-16 units, so Utf16Text translates between the two. The iterators are made once per
 * thread and reused with a new text on each call. If ICU cannot make them, simpler rules take
 * over.
 */
#include "engine/text/Unicode.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string result;
    result.reserve(text.size());
    auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        // U8_NEXT moves i past what it read and gives a negative value for ill-formed bytes, which
        // become one replacement character. Bad input therefore never stops the decoding.
        U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, length, c);
        result.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
    }
    return result;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char32_t c : text) {
        // Surrogates and values beyond Unicode's range have no UTF-8 form. Replacing them first
        // means the append below cannot fail, so its flag is not read.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = U'\uFFFD';
        uint8_t bytes[4];
        int32_t length = 0;
        UBool failed = false;
        U8_APPEND(bytes, length, 4, static_cast<UChar32>(c), failed);
        result.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    }
    return result;
}

// Code points above U+FFFF take two units, so "a" followed by an emoji such as U+1F600 counts 3.
// Ill-formed bytes count as the replacement character, one unit.
std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (char32_t c : DecodeUtf8(text))
        units += c > 0xFFFF ? 2 : 1;
    return units;
}

bool IsUnicodeWhiteSpace(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

std::string TrimUnicode(std::string_view text) {
    auto characters = DecodeUtf8(text);
    auto first = std::ranges::find_if_not(characters, IsUnicodeWhiteSpace);
    // The backward search stops at first, so text of nothing but white space gives an empty range
    // rather than a reversed one.
    auto last = std::find_if_not(characters.rbegin(), std::make_reverse_iterator(first), IsUnicodeWhiteSpace).base();
    return EncodeUtf8(std::u32string_view(first, last));
}

// Used for the regular opportunities and also when the layouter has to cut a run that has none, so
// both keep the same punctuation rules.
bool IsLineStartForbidden(char32_t c) {
    static constexpr std::u32string_view closing = U"。，、．：；！？）」』】》〉〕］｝〙〗”’…‥ー々～・!%),.:;?]}";
    return closing.find(c) != std::u32string_view::npos;
}

bool IsLineEndForbidden(char32_t c) {
    static constexpr std::u32string_view opening = U"（「『【《〈〔［｛〘〖“‘([{";
    return opening.find(c) != std::u32string_view::npos;
}

namespace {

/// ICU works in UTF-16: the text so, and for each of its units the code point it belongs to.
struct Utf16Text {
    icu::UnicodeString units;
    std::vector<int32_t> characterAt;

    explicit Utf16Text(std::u32string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            characterAt.resize(static_cast<std::size_t>(units.length()) + 1, static_cast<int32_t>(i));
            units.append(static_cast<UChar32>(text[i]));
        }
        // The end of the text gets an entry too, since a boundary can lie after the last
        // character.
        characterAt.resize(static_cast<std::size_t>(units.length()) + 1, static_cast<int32_t>(text.size()));
    }
    int32_t Character(int32_t unit) const { return characterAt[static_cast<std::size_t>(unit)]; }
    int32_t Unit(int32_t character) const {
        return static_cast<int32_t>(std::ranges::lower_bound(characterAt, character) - characterAt.begin());
    }
};

} // namespace

// Returns the first index of the word and the one past its last. A position outside the text is
// clamped, and empty text gives {0, 0}.
std::pair<int, int> WordAt(std::u32string_view text, int position) {
    const int length = static_cast<int>(text.size());
    position = std::clamp(position, 0, length);
    if (text.empty())
        return {0, 0};
    const Utf16Text utf16(text);
    // Kept along with the iterator, so each later call on this thread still sees whether making it
    // worked.
    thread_local UErrorCode status = U_ZERO_ERROR;
    thread_local const std::unique_ptr<icu::BreakIterator> words(
        icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
    const auto isWord = [](char32_t c) { return u_isalnum(static_cast<UChar32>(c)) != 0; };
    const auto segment = [&](int at) -> std::pair<int, int> {
        if (!U_SUCCESS(status) || !words) {
            // Without ICU's data, a word is a run of letters and digits, or of anything else.
            const bool kind = isWord(text[static_cast<std::size_t>(at)]);
            int first = at, last = at + 1;
            while (first > 0 && isWord(text[static_cast<std::size_t>(first - 1)]) == kind)
                --first;
            while (last < length && isWord(text[static_cast<std::size_t>(last)]) == kind)
                ++last;
            return {first, last};
        }
        words->setText(utf16.units);
        const int32_t unit = utf16.Unit(at);
        // The first boundary after the position ends the segment, and the boundary before that one
        // starts it, so a position already on a boundary gets the segment that begins there.
        const int32_t end = words->following(unit);
        const int32_t start = words->preceding(end);
        return {utf16.Character(start), utf16.Character(end)};
    };
    // A press just after a word's last character lands on what follows it; the word is what was meant.
    if (position == length || (!isWord(text[static_cast<std::size_t>(position)]) && position > 0 &&
                               isWord(text[static_cast<std::size_t>(position - 1)])))
        --position;
    // In "ab cd", position 2 is the space after "ab" and steps back to 1, giving {0, 2}. Position
    // 5 is the end and steps back to 4, giving {3, 5}.
    return segment(position);
}

// An entry at i says whether a line may break before character i. Entry 0 is never set, and the
// result is as long as the text.
std::vector<bool> LineBreakOpportunities(std::u32string_view text) {
    std::vector<bool> allowed(text.size(), false);
    if (text.empty())
        return allowed;

    const Utf16Text converted(text);
    const icu::UnicodeString& utf16 = converted.units;
    const std::vector<int32_t>& characterAt = converted.characterAt;

    // Making the iterator reads and builds ICU's rules, which costs more than breaking most texts, and layout groups
    // measure their labels in every frame. Each thread keeps its own, since an iterator holds the text it is on.
    thread_local UErrorCode status = U_ZERO_ERROR;
    thread_local const std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    if (U_SUCCESS(status) && breaks) {
        breaks->setText(utf16);
        for (int32_t at = breaks->first(); at != icu::BreakIterator::DONE; at = breaks->next()) {
            auto index = static_cast<std::size_t>(characterAt[static_cast<std::size_t>(at)]);
            // The iterator also reports the start and the end of the text, neither of which is a
            // break between characters.
            if (index > 0 && index < text.size())
                allowed[index] = true;
        }
    } else {
        // Without ICU's data, every boundary between two non-spaces of Chinese text will do.
        for (std::size_t i = 1; i < text.size(); ++i)
            allowed[i] = true;
    }
    // Runs after either source of breaks and only takes some away, so a full stop never starts a
    // line and an opening bracket never ends one, even with the simple fallback.
    for (std::size_t i = 1; i < text.size(); ++i)
        if (IsLineStartForbidden(text[i]) || IsLineEndForbidden(text[i - 1]))
            allowed[i] = false;
    return allowed;
}

} // namespace engine
