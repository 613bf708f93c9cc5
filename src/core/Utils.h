#pragma once

#include "engine/Clock.h"
#include "engine/DateTime.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Small functions the whole game shares. Members that touch a later folder's services live in that folder.
namespace Utils {

enum class ReleaseFlag { Develop = 0, Alpha = 1, Beta = 2, Release = 3 };

inline constexpr float PixelToUnit = 0.01f;
inline constexpr std::string_view ApplicationVersion = "1.0.0";

/// The build's channel flag, the setting "channel"; true when the settings do not say.
bool IsCNChannel();
constexpr ReleaseFlag GetReleaseFlag() {
    return ReleaseFlag::Release;
}
/// "Build: " followed by the version and the release flag's letter (none for a release).
std::string GetVersionString();
inline void ShowShareModal() {}

/// Chinese, Japanese or Korean ("zh-" tags, "ja", "ko", any letter case, and the empty tag). Without a tag it asks
/// about the locale selected now, and answers true while no localisation service runs.
bool IsCJKLocale(std::optional<std::string> locale = std::nullopt);
/// The locale selected now; "en" while none is.
std::string GetCurrentLocaleOrDefault();
/// The locale tag of a store language name such as "schinese"; unknown names come back unchanged.
std::string ConvertWebApiLangToApiLang(std::string_view webApiLang);

/// UTF-16 units of the text without its tags, with white space runs counted as one blank and none at the ends.
int CalcTextWordCount(std::string_view text);
/// 1234 → "1.23K", 12345 → "12.3K", 1234567 → "1.23M"; above 999,999,999 "N/A".
std::string ToShortNumber(int number);
inline std::string ToShortNumberExt(int number) {
    return ToShortNumber(number);
}
/// Whole hours (not limited to 24) and minutes: "01:02".
std::string MSecondToTimeString(std::uint32_t mseconds);
/// The inline sprite of the host's avatar in rich text: "<sprite=4>"; night faces come 5 later.
std::string AvatarId2SpriteTextLabel(const std::optional<std::string>& avatarId, bool isDay);
/// The check the profile editor asks before it stores a name or comment. It passes every text for now: the word
/// list ships harmless words only, and the workshop's word check is there for when a real list comes.
bool ContainsSensitiveWords(std::string_view text);

/// A touchscreen and no mouse.
bool IsTouchPlatform();

/// The folder a file browser should open at for `path`; absent for a blank path.
std::optional<std::string> NormalizeFileBrowserInitialPath(std::string_view path);

/// Creates the folder and its missing parents.
void MakeDir(const std::filesystem::path& dir);
/// Creates an empty file when none exists there.
void MakeFile(const std::filesystem::path& path);
void DeleteFile(const std::filesystem::path& path);
inline void RemoveFile(const std::filesystem::path& path) {
    DeleteFile(path);
}
void DeleteDir(const std::filesystem::path& dir, bool recursive = true);

inline bool ShouldWatchAd(std::string_view) {
    return false;
}

/// Uniform from 0 to 1, both ends included, from the engine's random source.
float Random01();

/// An index drawn with `weights`: the first whose running total passes a draw below the grand total; 0 when every
/// weight is 0.
std::size_t RandomPickIndex(const std::vector<int>& weights);

/// One of `items`, drawn with one weight per item; an empty list throws std::out_of_range.
template <class T>
const T& RandomPick(const std::vector<T>& items, const std::vector<int>& righs) {
    return items.at(RandomPickIndex(righs));
}
template <class T>
const T& RandomPick(const std::vector<T>& items) {
    return items.at(RandomPickIndex(std::vector<int>(items.size(), 1)));
}

/// The device clock's universal time plus 8 hours.
engine::DateTime LocalBeijingDateTime();
/// True when the two times lie less than 24 hours apart, in either order. Calendar dates are not compared.
bool IsTheSameDay(const engine::DateTime& t1, const engine::DateTime& t2);

} // namespace Utils
