#include "core/Utils.h"
#include "engine/assets/Catalogue.h"
#include "engine/io/Settings.h"
#include "platform/GlobalChannel.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

TEST(ShippedSettings, TheDesktopBuildServesNoPlatformAndHasNoChannelFlag) {
    // The built copy is the one that ships, and it is found wherever the test runs.
    std::ifstream file(engine::Catalogue::DefaultFolder() / "Config/Settings.json");
    ASSERT_TRUE(file) << "no built settings";
    std::stringstream text;
    text << file.rdbuf();
    auto& settings = engine::Settings::Instance();
    settings.LoadText(text.str());
    EXPECT_EQ(settings.GetString("platform", ""), "null");
    EXPECT_FALSE(Utils::IsCNChannel());
    EXPECT_FALSE(Utils::RijndaelEncryption::IsGlobalChannel());
    EXPECT_EQ(settings.GetString("language", ""), "NotSet");
    // A file named by the environment overrides single values.
    settings.LoadText(text.str(), R"({"channel": true, "globalChannel": true})");
    EXPECT_TRUE(Utils::IsCNChannel());
    EXPECT_TRUE(Utils::RijndaelEncryption::IsGlobalChannel());
    EXPECT_EQ(settings.GetString("platform", ""), "null");
    settings.LoadText(text.str());
}
