#include "core/Utils.h"

#include "core/StringExtension.h"

#include "novel/resources/Localization.h"
#include "novel/services/ServiceContainer.h"

#include "engine/input/Input.h"
#include "engine/io/Settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Utils {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 29> StoreLanguages = {{
    {"arabic", "ar"},    {"brazilian", "pt-BR"}, {"bulgarian", "bg"}, {"czech", "cs"},      {"danish", "da"},
    {"dutch", "nl"},     {"english", "en"},      {"finnish", "fi"},   {"french", "fr"},     {"german", "de"},
    {"greek", "el"},     {"hungarian", "hu"},    {"italian", "it"},   {"japanese", "ja"},   {"koreana", "ko"},
    {"latam", "es-419"}, {"norwegian", "no"},    {"polish", "pl"},    {"portuguese", "pt"}, {"romanian", "ro"},
    {"russian", "ru"},   {"schinese", "zh-CN"},  {"spanish", "es"},   {"swedish", "sv"},    {"tchinese", "zh-TW"},
    {"thai", "th"},      {"turkish", "tr"},      {"ukrainian", "uk"}, {"vietnamese", "vi"},
}};

/// `value` / 10^`decimals` with at most `decimals` places, trailing zeros dropped.
std::string Decimal(long long value, int decimals) {
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    std::string text = std::to_string(value / scale);
    std::string fraction = std::to_string(value % scale);
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return fraction.empty() ? text : text + "." + fraction;
}

/// `number` / `unit` with at most `decimals` places, rounded half away from zero as "0.##" does.
std::string Scaled(int number, long long unit, int decimals) {
    long long step = unit;
    for (int i = 0; i < decimals; ++i)
        step /= 10;
    return Decimal((number + step / 2) / step, decimals);
}

} // namespace

bool IsCNChannel() {
    return engine::Settings::Instance().GetBool("channel", true);
}

std::string GetVersionString() {
    constexpr std::array<std::string_view, 4> suffixes = {"d", "a", "b", ""};
    return "Build: " + std::string(ApplicationVersion) + std::string(suffixes[static_cast<int>(GetReleaseFlag())]);
}

std::string ConvertWebApiLangToApiLang(std::string_view webApiLang) {
    std::string lower(webApiLang);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : char(c); });
    for (const auto& [name, locale] : StoreLanguages)
        if (name == lower)
            return std::string(locale);
    return std::string(webApiLang);
}

int CalcTextWordCount(std::string_view text) {
    std::string untagged;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                i = close;
                continue;
            }
        }
        untagged += text[i];
    }
    const std::u16string units = StringExtension::ToUtf16(untagged);
    std::u16string collapsed;
    for (const char16_t unit : units) {
        if (StringExtension::IsUnicodeWhiteSpace(unit)) {
            if (collapsed.empty() || collapsed.back() != u' ')
                collapsed += u' ';
        } else {
            collapsed += unit;
        }
    }
    std::size_t begin = collapsed.find_first_not_of(u' ');
    if (begin == std::u16string::npos)
        return 0;
    const std::size_t end = collapsed.find_last_not_of(u' ');
    return static_cast<int>(end - begin + 1);
}

std::string ToShortNumber(int number) {
    if (number <= 999)
        return std::to_string(number);
    if (number <= 9'999)
        return Scaled(number, 1'000, 2) + "K";
    if (number <= 99'999)
        return Scaled(number, 1'000, 1) + "K";
    if (number <= 999'999)
        return std::to_string(number / 1'000) + "K";
    if (number <= 9'999'999)
        return Scaled(number, 1'000'000, 2) + "M";
    if (number <= 99'999'999)
        return Scaled(number, 1'000'000, 1) + "M";
    if (number <= 999'999'999)
        return std::to_string(number / 1'000'000) + "M";
    return "N/A";
}

std::string MSecondToTimeString(std::uint32_t mseconds) {
    const auto twoDigits = [](std::uint32_t value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    return twoDigits(mseconds / 3'600'000) + ":" + twoDigits(mseconds / 60'000 % 60);
}

std::string AvatarId2SpriteTextLabel(const std::optional<std::string>& avatarId, bool isDay) {
    if (StringExtension::IsNullOrEmpty(avatarId))
        return "";
    int sprite = 2;
    if (avatarId->size() == 1 && (*avatarId)[0] >= '1' && (*avatarId)[0] <= '5')
        sprite = (*avatarId)[0] - '1' + 2;
    return "<sprite=" + std::to_string(isDay ? sprite : sprite + 5) + ">";
}

namespace {

const novel::LocalizationService* localizationIfAny() {
    auto* services = novel::ServiceContainer::Current();
    return services ? services->TryGet<novel::LocalizationService>() : nullptr;
}

} // namespace

bool IsCJKLocale(std::optional<std::string> locale) {
    if (!locale || locale->empty()) {
        const auto* l10n = localizationIfAny();
        if (!l10n)
            return true;
        locale = l10n->SelectedLocale();
    }
    std::string lower = *locale;
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.empty() || lower.starts_with("zh-") || lower == "ja" || lower == "ko";
}

std::string GetCurrentLocaleOrDefault() {
    const auto* l10n = localizationIfAny();
    return l10n && !l10n->SelectedLocale().empty() ? l10n->SelectedLocale() : "en";
}

bool ContainsSensitiveWords(std::string_view) {
    return false;
}

bool IsTouchPlatform() {
    const auto& input = engine::Input::Instance();
    return input.hasTouchscreen && !input.hasMouse;
}

std::optional<std::string> NormalizeFileBrowserInitialPath(std::string_view path) {
    if (StringExtension::IsBlank(path))
        return std::nullopt;
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path given(path);
    if (fs::is_directory(given, error))
        return std::string(path);
    const fs::path folder = given.parent_path();
    if (fs::is_regular_file(given, error))
        return folder.string();
    if (!StringExtension::IsBlank(folder.filename().string()) && fs::is_directory(folder, error))
        return folder.string();
    return std::string(path);
}

void MakeDir(const std::filesystem::path& dir) {
    if (!std::filesystem::is_directory(dir))
        std::filesystem::create_directories(dir);
}

void MakeFile(const std::filesystem::path& path) {
    if (std::filesystem::exists(path))
        return;
    std::ofstream file(path, std::ios::binary);
    if (!file)
        throw std::filesystem::filesystem_error("cannot create the file", path,
                                                std::make_error_code(std::errc::io_error));
}

void DeleteFile(const std::filesystem::path& path) {
    if (std::filesystem::is_regular_file(path) || std::filesystem::is_symlink(path))
        std::filesystem::remove(path);
}

void DeleteDir(const std::filesystem::path& dir, bool recursive) {
    if (!std::filesystem::is_directory(dir))
        return;
    if (recursive)
        std::filesystem::remove_all(dir);
    else
        std::filesystem::remove(dir);
}

float Random01() {
    constexpr int steps = 1 << 24;
    return static_cast<float>(engine::Clocks::Random().Range(0, steps + 1)) / steps;
}

std::size_t RandomPickIndex(const std::vector<int>& weights) {
    std::vector<long long> totals;
    long long total = 0;
    for (const int weight : weights)
        totals.push_back(total += weight);
    if (total <= 0)
        return 0;
    if (total > std::numeric_limits<int>::max())
        throw std::overflow_error("the weights add up past the 32-bit range");
    const int r = engine::Clocks::Random().Range(0, static_cast<int>(total));
    for (std::size_t i = 0; i < totals.size(); ++i)
        if (r < totals[i])
            return i;
    return 0;
}

engine::DateTime LocalBeijingDateTime() {
    return engine::Clocks::Device().UtcNow().ToUniversalTime() + std::chrono::hours(8);
}

bool IsTheSameDay(const engine::DateTime& t1, const engine::DateTime& t2) {
    const auto difference = t1 > t2 ? t1 - t2 : t2 - t1;
    return difference < std::chrono::hours(24);
}

} // namespace Utils
