#pragma once

#include <string>
#include <string_view>

/// A new puzzle key: a random GUID in its 36-character lower-case form.
std::string NewUgcKey();

/// Whether `key` can name a puzzle folder: one path element that is not empty, "." or "..".
bool IsUsableUgcKey(std::string_view key);

/// The locale a puzzle's texts are written in now: the chosen one, "en" before any is chosen.
std::string UgcLocale();
