/*
 * Loads settings from JSON text and reads them back by dotted path. Settings is one shared
 * instance, so each test loads the text it needs.
 */
#include "engine/io/Settings.h"
#include "engine/Errors.h"

#include <gtest/gtest.h>

using engine::Settings;

TEST(Settings, OverridesReplaceSingleValuesAndKindsMustMatch) {
    Settings& settings = Settings::Instance();
    // The second text is laid over the first value by value: "platform" keeps its channelFlag
    // although the override names only the backend.
    settings.LoadText(
        R"({"platform": {"backend": "null", "channelFlag": false}, "debug": false, "firstScene": "Init"})",
        R"({"platform": {"backend": "stand-in"}, "debug": true})");
    EXPECT_EQ(settings.GetString("platform.backend"), "stand-in");
    EXPECT_EQ(settings.GetBool("platform.channelFlag"), false) << "untouched by the override";
    EXPECT_EQ(settings.GetBool("debug"), true);
    EXPECT_EQ(settings.GetString("firstScene", "Title"), "Init");
    EXPECT_EQ(settings.GetString("debug"), std::nullopt) << "a bool is not a text";
    EXPECT_EQ(settings.GetString("platform.missing"), std::nullopt);
    // A path that goes on below a plain value finds nothing, and is no error.
    EXPECT_EQ(settings.GetString("firstScene.deeper"), std::nullopt);

    settings.Set("links.store", "https://example.invalid/store");
    // Set takes text, yet the value can be read as a number.
    settings.Set("volume", "0.5");
    EXPECT_EQ(settings.GetString("links.store"), "https://example.invalid/store");
    EXPECT_EQ(settings.GetNumber("volume"), 0.5);
}

TEST(Settings, ABrokenFileIsNamed) {
    try {
        Settings::Instance().LoadText(R"({"debug": )");
        FAIL() << "no error";
    } catch (const engine::AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("settings"), std::string::npos) << error.what();
    }
    // Valid JSON, but the top level has to be an object.
    EXPECT_THROW(Settings::Instance().LoadText("[1, 2]"), engine::AssetError);
}
