/*
 * Checks how the ad configuration is read from JSON, where its key comes from, and that errors
 * name the asset.
 */
#include "platform/AdConfig.h"
#include "engine/io/Settings.h"

#include <gtest/gtest.h>
#include <stdexcept>

using PlatformConfig::AdConfig;

TEST(AdConfigAsset, TakesItsKeyFromTheSettingsUnlessItNamesOne) {
    // Settings take JSON text, so a string needs its own quotes inside the literal.
    engine::Settings::Instance().Set("ads.appKey", "\"0123456789abcdef0123456789abcdef\"");
    const auto shipped = AdConfig::Parse(R"({"appId": "mid-1", "rewardAdId": "r-9", "gdprLevel": 2})");
    EXPECT_EQ(shipped.appId, "mid-1");
    EXPECT_EQ(shipped.rewardAdId, "r-9");
    EXPECT_EQ(shipped.gdprLevel, 2);
    EXPECT_EQ(shipped.channel, "");
    EXPECT_FALSE(shipped.enableDebugLog);
    EXPECT_EQ(shipped.appKey, "0123456789abcdef0123456789abcdef");
    // A key in the asset itself wins over the one still in the settings.
    EXPECT_EQ(AdConfig::Parse(R"({"appKey": "own"})").appKey, "own");
    // Also clears the shared settings for later tests.
    engine::Settings::Instance().Set("ads.appKey", "null");
    EXPECT_EQ(AdConfig::Parse("{}").appKey, "");
}

TEST(AdConfigAsset, ABrokenAssetNamesItself) {
    // A wrong outer type, a wrong field type and broken syntax.
    for (const char* broken : {"[1]", R"({"gdprLevel": "high"})", "{"}) {
        try {
            AdConfig::Parse(broken, "Config/AdConfig");
            ADD_FAILURE() << broken << " was read";
        } catch (const std::runtime_error& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("Config/AdConfig: ")) << error.what();
        }
    }
}
