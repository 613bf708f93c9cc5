#include "core/Utils.h"
#include "engine/io/Settings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

TEST(ShippedSettings, TheDesktopBuildServesNoPlatformAndHasNoChannelFlag) {
    std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "../../data/Config/Settings.json");
    std::stringstream text;
    text << file.rdbuf();
    auto& settings = engine::Settings::Instance();
    settings.LoadText(text.str());
    EXPECT_EQ(settings.GetString("platform", ""), "null");
    EXPECT_FALSE(Utils::IsCNChannel());
    EXPECT_EQ(settings.GetString("language", ""), "NotSet");
    // A file named by the environment overrides single values.
    settings.LoadText(text.str(), R"({"channel": true})");
    EXPECT_TRUE(Utils::IsCNChannel());
    EXPECT_EQ(settings.GetString("platform", ""), "null");
    settings.LoadText(text.str());
}
