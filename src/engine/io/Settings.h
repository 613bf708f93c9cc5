#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The build's settings: the asset "Config/Settings" (an object of values), with single values replaced by those of
/// the JSON file that `$VRELLIN_SETTINGS` names. Keys are dotted paths ("platform.backend"). A value of another kind
/// than asked for answers absent, so that a mistyped setting is noticed as a missing one.
class Settings {
public:
    static Settings& Instance();

    /// Reads the asset and the override file again. Throws `AssetError` for a broken file, naming it.
    void Load();
    /// Takes the settings from text, with an optional override text: what tests use.
    void LoadText(std::string_view base, std::string_view overrides = {});

    std::optional<std::string> GetString(std::string_view key) const;
    std::optional<bool> GetBool(std::string_view key) const;
    std::optional<double> GetNumber(std::string_view key) const;

    std::string GetString(std::string_view key, std::string_view fallback) const {
        return GetString(key).value_or(std::string(fallback));
    }
    bool GetBool(std::string_view key, bool fallback) const { return GetBool(key).value_or(fallback); }

    /// Replaces one value until the next load: how the driver's `--settings` and tests change a setting.
    void Set(std::string_view key, std::string_view jsonValue);

private:
    Settings();
    ~Settings();
    struct Values;
    std::unique_ptr<Values> values;
};

} // namespace engine
