#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

/// The locales the game offers, by tag and display name.
struct LocaleConfiguration {
    std::vector<std::pair<std::string, std::string>> Languages{{"zh-CN", "简体中文"}, {"en", "英语"}};
    std::string SourceLocale = "zh-CN";
    std::string DefaultLocale = "en";

    bool IsAvailable(const std::string& tag) const;
};

enum class SystemLanguage { Chinese, ChineseTraditional, ChineseSimplified, Japanese, Portuguese, Spanish, Other };

/// What the start locale depends on besides the configuration.
struct StartLocaleInputs {
    /// The boot object's language.
    std::optional<std::string> languageOverride;
    /// The channel build starts in the source locale.
    bool channel = false;
    /// The preference "locale", which only the language panel writes.
    std::optional<std::string> preference;
    std::optional<std::string> platformLocale;
    SystemLanguage systemLanguage = SystemLanguage::Other;
};

/// The locale to select at start: the override, else the source locale in the channel build, else the stored
/// preference, else the configured language named like the platform's locale or the device's language, else the
/// default. A candidate that is not available is refused with a warning and the next one is tried.
std::string ChooseStartLocale(const LocaleConfiguration& configuration, const StartLocaleInputs& inputs);

/// The display name the configured languages are matched against. Generic Chinese counts as traditional.
std::string SystemLanguageName(SystemLanguage language);
/// The device's language from a POSIX locale such as "zh_CN.UTF-8".
SystemLanguage SystemLanguageFromLocale(const std::string& posixLocale);

/// Removes steam blocks ("<steam>…</steam>", their whole line when they stand alone) and unwraps mobile blocks,
/// ignoring case.
std::string FilterPlatformTags(const std::string& text);

enum class LanguageType { CJK = 0, Latin = 1 };
/// CJK for tags starting "zh", "ja" or "ko" in any case; Latin otherwise, the empty tag included.
LanguageType GetLanguageType(const std::string& localeTag);
