/*
 * Checks the plain functions behind language handling: choosing the start locale, reading the
 * device's locale name, filtering platform tags out of texts and grouping language tags by script.
 * They work on their arguments alone, so tables of cases are enough and no fixture is set up.
 */
#include "state/LocaleChoice.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

// The cases name only the inputs that matter to them.
#pragma clang diagnostic ignored "-Wmissing-designated-field-initializers"

TEST(StartLocale, TakesTheFirstAvailableChoice) {
    LocaleConfiguration configuration;
    // The names matter as well as the tags: platformLocale is matched by name, so "日本語" leads to
    // "ja".
    configuration.Languages = {{"zh-CN", "简体中文"}, {"zh-TW", "繁体中文"}, {"ja", "日本語"}, {"en", "英语"}};
    struct Case {
        StartLocaleInputs inputs;
        const char* chosen;
    };
    // The cases set out the ranking. languageOverride beats channel, channel picks "zh-CN" over
    // the preference, and both the preference and platformLocale beat the system language. A
    // system language without an entry in the list ends at "en".
    for (const auto& [inputs, chosen] : {
             Case{{.languageOverride = "ja", .channel = true, .preference = "en"}, "ja"},
             Case{{.channel = true, .preference = "en"}, "zh-CN"},
             Case{{.preference = "en", .systemLanguage = SystemLanguage::Japanese}, "en"},
             Case{{.systemLanguage = SystemLanguage::Chinese}, "zh-TW"},
             Case{{.platformLocale = "日本語", .systemLanguage = SystemLanguage::ChineseSimplified}, "ja"},
             Case{{.systemLanguage = SystemLanguage::Other}, "en"},
             Case{{.systemLanguage = SystemLanguage::Spanish}, "en"},
             // A choice that is not offered is passed over for the next one.
             Case{{.languageOverride = "xx", .preference = "zh-TW"}, "zh-TW"},
             Case{{.preference = "fr", .systemLanguage = SystemLanguage::Japanese}, "ja"},
         }) {
        engine::LogCapture log;
        EXPECT_EQ(ChooseStartLocale(configuration, inputs), chosen) << chosen;
    }
    configuration.Languages = {{"zh-CN", "简体中文"}, {"en", "English"}};
    EXPECT_EQ(ChooseStartLocale(configuration, {.systemLanguage = SystemLanguage::Other}), "en");
    // Traditional Chinese isn't served by the simplified entry: with "zh-TW" gone from the list
    // the choice falls to "en".
    EXPECT_EQ(ChooseStartLocale(configuration, {.systemLanguage = SystemLanguage::ChineseTraditional}), "en");
}

TEST(StartLocale, ReadsTheDevicesLanguage) {
    // The region separates the two Chinese scripts, and a bare "zh" stays undecided. The encoding
    // after the dot plays no part. "C" is the default POSIX locale and names no language.
    for (auto [locale, language] : {std::pair{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
                                    {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
                                    {"zh", SystemLanguage::Chinese},
                                    {"pt_BR.UTF-8", SystemLanguage::Portuguese},
                                    {"de_DE.UTF-8", SystemLanguage::Other},
                                    {"C", SystemLanguage::Other}})
        EXPECT_EQ(SystemLanguageFromLocale(locale), language) << locale;
}

TEST(PlatformTags, SteamBlocksGoAndMobileBlocksStay) {
    // A removed block takes the blanks around it along, so one line break is left between A and B.
    // The mobile tags go too, but their content stays.
    EXPECT_EQ(FilterPlatformTags("A\n  <steam>s</steam> \nB<mobile>m</mobile>"), "A\nBm");
    EXPECT_EQ(FilterPlatformTags("x<STEAM>a\nb</Steam>y"), "xy");
    // Without a closing tag nothing is removed, not even the opening tag.
    EXPECT_EQ(FilterPlatformTags("x<steam>open"), "x<steam>open");
    EXPECT_EQ(FilterPlatformTags(""), "");
}

TEST(LanguageType, GroupsTagsByScript) {
    // Letter case and region don't affect the group, and an empty tag counts as Latin.
    for (auto [tag, type] : {std::pair{"ZH-TW", LanguageType::CJK},
                             {"ko-KR", LanguageType::CJK},
                             {"ja", LanguageType::CJK},
                             {"en-US", LanguageType::Latin},
                             {"", LanguageType::Latin}})
        EXPECT_EQ(GetLanguageType(tag), type) << tag;
}
