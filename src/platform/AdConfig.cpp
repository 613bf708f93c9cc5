/*
 * Reads the ad registration from JSON, field by field over the defaults, then fills a missing
 * application key from the settings.
 */
#include "platform/AdConfig.h"

#include "engine/assets/Catalogue.h"
#include "engine/io/Settings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace PlatformConfig {

AdConfig AdConfig::Parse(std::string_view text, std::string_view source) {
    AdConfig config;
    try {
        const auto json = nlohmann::json::parse(text);
        if (!json.is_object())
            throw std::runtime_error("not an object");
        // A missing key keeps the default, but one of the wrong type throws, so "appId": 5 fails
        // the whole parse.
        config.appId = json.value("appId", config.appId);
        config.appKey = json.value("appKey", config.appKey);
        config.rewardAdId = json.value("rewardAdId", config.rewardAdId);
        config.gdprLevel = json.value("gdprLevel", config.gdprLevel);
        config.channel = json.value("channel", config.channel);
        config.enableDebugLog = json.value("enableDebugLog", config.enableDebugLog);
    } catch (const std::exception& error) {
        // Syntax errors, wrong types and non-objects all leave here as one exception type,
        // prefixed with the source.
        throw std::runtime_error(fmt::format("{}: {}", source, error.what()));
    }
    if (config.appKey.empty())
        config.appKey = engine::Settings::Instance().GetString("ads.appKey", "");
    return config;
}

AdConfig AdConfig::Load() {
    const auto text = engine::Catalogue::Instance().ReadText("Config/AdConfig");
    // An absent asset reads as an empty object, which passes the object check and still gets its
    // key from the settings.
    return Parse(text.value_or("{}"));
}

} // namespace PlatformConfig
