/*
 * Holds one tree of JSON values, built from a base with overrides laid over it and read through
 * dotted keys. Load and LoadText parse both texts, merge them with Overlay and only then replace
 * the held tree, so a throw leaves the former settings in force. The getters walk the tree with
 * Lookup and check the kind found. Set changes the tree in place, and the next successful load
 * discards that change.
 */
#include "engine/io/Settings.h"

#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/assets/Catalogue.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

using Json = nlohmann::ordered_json;

struct Settings::Values {
    Json root = Json::object();
};

namespace {

// The root has to be an object because Overlay and Set address its members by name. The AssetError
// thrown inside the try is not a parse_error, so it passes the catch unchanged.
Json Parse(std::string_view text, std::string_view file) {
    try {
        Json parsed = Json::parse(text);
        if (!parsed.is_object())
            throw AssetError(std::string(file) + ": the settings are not an object");
        return parsed;
    } catch (const Json::parse_error& error) {
        throw AssetError(std::string(file) + ": " + error.what());
    }
}

/// Lays each value of `overrides` over `base`, object by object.
void Overlay(Json& base, const Json& overrides) {
    // Over {"a": {"x": 1, "y": 2}}, the override {"a": {"x": 3}} gives x 3 and keeps y 2. Arrays
    // are replaced whole, not merged.
    for (const auto& [key, value] : overrides.items()) {
        if (value.is_object() && base.contains(key) && base[key].is_object())
            Overlay(base[key], value);
        else
            base[key] = value;
    }
}

// Each dot steps one level down, so a member whose own name holds a dot is not found. The pointer
// goes into the tree and must not be kept across a change to it. An empty key answers the root
// itself.
const Json* Lookup(const Json& root, std::string_view key) {
    const Json* node = &root;
    while (!key.empty()) {
        const auto dot = key.find('.');
        const std::string part(key.substr(0, dot));
        if (!node->is_object() || !node->contains(part))
            return nullptr;
        node = &(*node)[part];
        key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
    }
    return node;
}

} // namespace

Settings& Settings::Instance() {
    static Settings settings;
    return settings;
}

Settings::Settings() : values(std::make_unique<Values>()) {}
Settings::~Settings() = default;

void Settings::Load() {
    const auto base = Catalogue::Instance().ReadText("Config/Settings");
    if (!base)
        Log::Warning("[Settings] There is no Config/Settings; every setting takes its default.");
    std::string overrides;
    // An empty variable counts as unset. A missing asset only warns, but a named file that cannot
    // be opened throws.
    if (const char* file = std::getenv("VRELLIN_SETTINGS"); file && *file) {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            throw AssetError(std::string(file) + ": the settings file named by VRELLIN_SETTINGS cannot be read");
        std::ostringstream text;
        text << in.rdbuf();
        overrides = text.str();
    }
    Json root = base ? Parse(*base, "Config/Settings.json") : Json::object();
    if (!overrides.empty())
        Overlay(root, Parse(overrides, "VRELLIN_SETTINGS"));
    values->root = std::move(root);
}

void Settings::LoadText(std::string_view base, std::string_view overrides) {
    Json root = base.empty() ? Json::object() : Parse(base, "settings");
    if (!overrides.empty())
        Overlay(root, Parse(overrides, "settings overrides"));
    values->root = std::move(root);
}

std::optional<std::string> Settings::GetString(std::string_view key) const {
    const Json* value = Lookup(values->root, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return value->get<std::string>();
}

std::optional<bool> Settings::GetBool(std::string_view key) const {
    const Json* value = Lookup(values->root, key);
    if (!value || !value->is_boolean())
        return std::nullopt;
    return value->get<bool>();
}

std::optional<double> Settings::GetNumber(std::string_view key) const {
    const Json* value = Lookup(values->root, key);
    if (!value || !value->is_number())
        return std::nullopt;
    return value->get<double>();
}

void Settings::Set(std::string_view key, std::string_view jsonValue) {
    // Text that is not JSON is taken as a plain string: true becomes a boolean, 8 a number, and
    // fast the string "fast".
    Json value = Json::parse(jsonValue, nullptr, false);
    if (value.is_discarded())
        value = std::string(jsonValue);
    Json* node = &values->root;
    while (true) {
        const auto dot = key.find('.');
        const std::string part(key.substr(0, dot));
        if (dot == std::string_view::npos) {
            (*node)[part] = std::move(value);
            return;
        }
        // Indexing a missing member adds it as null, so absent steps become objects here; a plain
        // value in the way is replaced and lost.
        if (!(*node)[part].is_object())
            (*node)[part] = Json::object();
        node = &(*node)[part];
        key = key.substr(dot + 1);
    }
}

} // namespace engine
