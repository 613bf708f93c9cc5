/*
 * Picks the locale at start, names the device's language and removes platform-specific tags from
 * texts. The choice runs down a chain of candidates: the explicit ones are checked by tag against
 * the configuration, the last one by display name. Nothing is stored between calls except the
 * compiled patterns of the tag filter.
 */
#include "state/LocaleChoice.h"

#include "engine/Log.h"

#include <algorithm>
#include <regex>

bool LocaleConfiguration::IsAvailable(const std::string& tag) const {
    return std::any_of(Languages.begin(), Languages.end(),
                       [&tag](const auto& language) { return language.first == tag; });
}

namespace {

// An absent or empty candidate is passed over silently; only one that is given but not listed is
// worth a warning.
bool accepted(const LocaleConfiguration& configuration, const std::optional<std::string>& candidate) {
    if (!candidate || candidate->empty())
        return false;
    if (configuration.IsAvailable(*candidate))
        return true;
    engine::Log::Warning("Locale '{}' is not available; trying the next choice.", *candidate);
    return false;
}

} // namespace

std::string ChooseStartLocale(const LocaleConfiguration& configuration, const StartLocaleInputs& inputs) {
    if (accepted(configuration, inputs.languageOverride))
        return *inputs.languageOverride;
    if (inputs.channel && accepted(configuration, configuration.SourceLocale))
        return configuration.SourceLocale;
    // In the channel build the stored preference stays ignored even when the source locale was
    // refused.
    if (!inputs.channel && accepted(configuration, inputs.preference))
        return *inputs.preference;
    // An empty platform locale counts as absent. The name is compared with display names, not
    // tags, so "简体中文" finds "zh-CN" in the default list.
    const std::string name = inputs.platformLocale && !inputs.platformLocale->empty()
                                 ? *inputs.platformLocale
                                 : SystemLanguageName(inputs.systemLanguage);
    for (const auto& [tag, displayName] : configuration.Languages)
        if (displayName == name)
            return tag;
    // Returned without a check against the list, so the configuration must name a usable locale
    // here.
    return configuration.DefaultLocale;
}

std::string SystemLanguageName(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseTraditional: return "繁体中文";
    case SystemLanguage::ChineseSimplified: return "简体中文";
    case SystemLanguage::Japanese: return "日本語";
    case SystemLanguage::Portuguese: return "Português (Brasil)";
    case SystemLanguage::Spanish: return "Español";
    case SystemLanguage::Other: break;
    }
    return "英语";
}

SystemLanguage SystemLanguageFromLocale(const std::string& posixLocale) {
    // "zh_CN.UTF-8" is cut to "zh_CN", then split into "zh" and "CN". Where no separator is found,
    // `substr` takes the whole string.
    const std::string tag = posixLocale.substr(0, posixLocale.find_first_of(".@"));
    const std::string language = tag.substr(0, tag.find_first_of("_-"));
    // Without a region the two sizes are equal; the test keeps `substr` from starting past the
    // end, which would throw.
    const std::string region = language.size() < tag.size() ? tag.substr(language.size() + 1) : "";
    if (language == "zh") {
        if (region == "CN" || region == "SG" || region == "Hans")
            return SystemLanguage::ChineseSimplified;
        if (region == "TW" || region == "HK" || region == "MO" || region == "Hant")
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::Chinese;
    }
    if (language == "ja")
        return SystemLanguage::Japanese;
    if (language == "pt")
        return SystemLanguage::Portuguese;
    if (language == "es")
        return SystemLanguage::Spanish;
    return SystemLanguage::Other;
}

std::string FilterPlatformTags(const std::string& text) {
    if (text.empty())
        return text;
    using std::regex_constants::icase;
    using std::regex_constants::multiline;
    // Must run before the plain block pattern, as it also takes the line break:
    // "a\n<steam>x</steam>\nb" becomes "a\nb", where removing the block alone would leave an empty
    // line.
    static const std::regex steamLine(R"(^[\t ]*<steam>[\s\S]*?</steam>[\t ]*(?:\r?\n|$))",
                                      std::regex::ECMAScript | icase | multiline);
    static const std::regex steamBlock(R"(<steam>[\s\S]*?</steam>)", std::regex::ECMAScript | icase);
    // The lazy match stops at the first closing tag, so two blocks in one text are unwrapped
    // separately.
    static const std::regex mobileBlock(R"(<mobile>([\s\S]*?)</mobile>)", std::regex::ECMAScript | icase);
    std::string filtered = std::regex_replace(text, steamLine, "");
    filtered = std::regex_replace(filtered, steamBlock, "");
    return std::regex_replace(filtered, mobileBlock, "$1");
}

LanguageType GetLanguageType(const std::string& localeTag) {
    if (localeTag.empty())
        return LanguageType::Latin;
    std::string lower = localeTag.substr(0, 2);
    // `std::tolower` is undefined for negative values, hence the unsigned parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "zh" || lower == "ja" || lower == "ko" ? LanguageType::CJK : LanguageType::Latin;
}
