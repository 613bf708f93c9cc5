/*
 * Builds the settings in layers: built-in defaults, then the asset, then the file named by the
 * environment. Apply writes only the keys it finds, so each layer changes just what it names.
 * Unreadable input is logged and leaves the earlier layers standing.
 */
#include "state/BuildSettings.h"

#include "engine/Log.h"

#include <cstdlib>
#include <fstream>

namespace {

template <typename T>
void read(const nlohmann::json& values, const char* key, T& out) {
    const auto found = values.find(key);
    if (found == values.end())
        return;
    // Caught per key, so one bad value does not keep the keys after it from being read.
    try {
        found->get_to(out);
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Error("Settings: '{}' {}", key, error.what());
    }
}

std::optional<nlohmann::json> parse(const std::string& text, const std::string& where) {
    // The false turns exceptions off: broken text gives a discarded value. A valid array or number
    // is refused too, since values are looked up by key.
    auto values = nlohmann::json::parse(text, nullptr, false);
    if (values.is_discarded() || !values.is_object()) {
        engine::Log::Error("Settings: {} is no JSON object", where);
        return std::nullopt;
    }
    return values;
}

} // namespace

void BuildSettings::Apply(const nlohmann::json& values) {
    read(values, "platform", platform);
    read(values, "channel", channel);
    read(values, "language", language);
    read(values, "debugMode", debugMode);
    read(values, "communityPageUrl", communityPageUrl);
}

BuildSettings BuildSettings::Load(const AssetReader& assets) {
    BuildSettings settings;
    if (const auto text = assets("Config/Settings"))
        if (const auto values = parse(*text, "Config/Settings"))
            settings.Apply(*values);
    // An empty variable counts as unset.
    if (const char* path = std::getenv("VRELLIN_SETTINGS"); path && *path) {
        std::ifstream file(path);
        if (!file) {
            engine::Log::Error("Settings: cannot read {}", path);
            return settings;
        }
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (const auto values = parse(text, path))
            settings.Apply(*values);
    }
    return settings;
}
