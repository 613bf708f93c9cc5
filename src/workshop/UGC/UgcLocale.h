#pragma once

#include <string>

/// The locale as the workshop reads it.
namespace UgcLocale {

/// The locale shown now; "en" before the localisation service has chosen one.
std::string GetCurrentLocaleOrDefault();
/// Chinese, Japanese or Korean, ignoring letter case ("zh-" tags, "ja", "ko"). An empty tag asks about the locale
/// shown now.
bool IsCJKLocale(const std::string& locale);

} // namespace UgcLocale
