#pragma once

#include "state/GlobalDB.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

/// The build's settings, from the asset "Config/Settings"; a JSON file named by the environment variable
/// `VRELLIN_SETTINGS` overrides single values.
struct BuildSettings {
    /// The platform back end; "null" serves no platform.
    std::string platform = "null";
    /// The channel build always starts in the source locale.
    bool channel = false;
    /// The boot object's language; "NotSet" for none.
    std::string language = "NotSet";
    bool debugMode = false;
    /// The game's page on the platform's community site, opened from the ad failure dialog.
    std::string communityPageUrl;

    /// Unknown keys are ignored; a value of the wrong type keeps the default and is logged.
    static BuildSettings Load(const AssetReader& assets);
    void Apply(const nlohmann::json& values);
};
