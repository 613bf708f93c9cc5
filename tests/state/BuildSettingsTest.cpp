/*
 * Checks how build settings are layered: Load takes its values from the resource text handed to
 * it, then lets a file named by VRELLIN_SETTINGS replace single keys. Both tests set or clear that
 * process-wide variable before calling Load, so neither depends on what ran before it.
 */
#include "state/BuildSettings.h"
#include "engine/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

TEST(BuildSettings, TheShippedDesktopSettingsServeNoPlatformAndNoChannel) {
    const auto source = std::filesystem::path(__FILE__).parent_path() / "../../data/Config/Settings.json";
    std::ifstream file(source);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ::unsetenv("VRELLIN_SETTINGS");
    const auto settings = BuildSettings::Load([&](const std::string& name) -> std::optional<std::string> {
        return name == "Config/Settings" ? std::optional(text) : std::nullopt;
    });
    EXPECT_EQ(settings.platform, "null");
    EXPECT_FALSE(settings.channel);
    EXPECT_EQ(settings.language, "NotSet");
}

TEST(BuildSettings, AFileNamedByTheEnvironmentOverridesSingleValues) {
    const auto path = std::filesystem::temp_directory_path() / "vrellin-settings-test.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(path) << R"({"channel": true, "language": 3})";
    ::setenv("VRELLIN_SETTINGS", path.c_str(), 1);
    // Has to be alive before Load runs, since the complaint about the wrong type is logged during
    // that call.
    engine::LogCapture log;
    const auto settings = BuildSettings::Load(
        [](const std::string&) -> std::optional<std::string> { return R"({"platform": "null", "language": "en"})"; });
    ::unsetenv("VRELLIN_SETTINGS");
    std::filesystem::remove(path);
    EXPECT_TRUE(settings.channel);
    // A value of the wrong type keeps what was there.
    EXPECT_EQ(settings.language, "en");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Settings: 'language'"));
    EXPECT_EQ(settings.platform, "null");
}
