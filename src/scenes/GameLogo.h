#pragma once

#include <string>
#include <string_view>

/// The game's logo as drawn for `locale` ("Misc/logo_zh-CN"), else the common one. Throws when not even that exists.
std::string GameLogoAsset(std::string_view locale);
/// The same for the locale the texts are shown in now.
std::string GameLogoAsset();
