/*
 * Supplies the workshop's locale and tells whether a tag is Chinese, Japanese or Korean.
 */
#include "workshop/UGC/UgcLocale.h"

#include "puzzle/ZuroLocale.h"

#include <algorithm>
#include <cctype>

namespace UgcLocale {

std::string GetCurrentLocaleOrDefault() {
    std::string locale = CurrentLocale();
    return locale.empty() ? "en" : locale;
}

bool IsCJKLocale(const std::string& locale) {
    // The leading "::" calls the global function, which this one would otherwise hide.
    if (locale.empty())
        return ::IsCJKLocale();
    std::string lower = locale;
    // Taken as unsigned char because std::tolower is undefined for negative values.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.starts_with("zh-") || lower == "ja" || lower == "ko";
}

} // namespace UgcLocale
