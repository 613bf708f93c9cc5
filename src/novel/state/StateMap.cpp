/*
 * Converts the state maps to and from JSON, the form in which slots store them. The base map
 * handles the services' records as one object, and the global and game maps add their own fields
 * around that. Malformed input surfaces as a JSON exception, which `StateManager` and the slot
 * managers rely on to recognise a bad slot.
 */
#include "novel/state/StateMap.h"

namespace novel {

namespace {

Json toJson(const Value& value) {
    switch (value.GetKind()) {
    case Value::Kind::Bool: return value.AsBool();
    case Value::Kind::Number: return value.AsNumber();
    case Value::Kind::Text: return value.AsText();
    }
    return nullptr;
}

Value fromJson(const Json& json) {
    if (json.is_boolean())
        return json.get<bool>();
    // Whole numbers come back as doubles too: a stored 3 reads as 3.0.
    if (json.is_number())
        return json.get<double>();
    // Null, an array or an object throws a type error here, which fails the whole read.
    return json.get<std::string>();
}

Json toJson(const PlaybackSpot& spot) {
    return {{"script", spot.scriptName}, {"line", spot.lineIndex}, {"inline", spot.inlineIndex}};
}

PlaybackSpot spotFromJson(const Json& json) {
    return {json.at("script").get<std::string>(), json.at("line").get<int>(), json.at("inline").get<int>()};
}

} // namespace

std::optional<Value> CustomVariables::Get(const std::string& name) const {
    for (const auto& [key, value] : entries)
        if (key == name)
            return value;
    return std::nullopt;
}

void CustomVariables::Set(const std::string& name, Value value) {
    // A linear search keeps names unique and in first-set order: setting a, b, then a again leaves
    // a, b with a's new value.
    for (auto& [key, existing] : entries)
        if (key == name) {
            existing = std::move(value);
            return;
        }
    entries.emplace_back(name, std::move(value));
}

Json CustomVariables::ToJson() const {
    Json json = Json::object();
    for (const auto& [name, value] : entries)
        json[name] = toJson(value);
    return json;
}

CustomVariables CustomVariables::FromJson(const Json& json) {
    CustomVariables variables;
    for (const auto& [name, value] : json.items())
        variables.Set(name, fromJson(value));
    return variables;
}

void StateMap::OnBeforeSerialize() {
    // A map without a hook is written with the records it already has; calling an empty
    // `std::function` would throw.
    if (beforeSerialize)
        beforeSerialize(*this);
}

Json StateMap::ToJson() const {
    return Json{{"records", records}};
}

void StateMap::FromJson(const Json& json) {
    // Read into a local first, so a missing key or a wrong type throws while the old records are
    // still in place.
    auto read = json.at("records");
    if (!read.is_object())
        throw Json::type_error::create(302, "records must be an object", &json);
    records = std::move(read);
}

Json GlobalStateMap::ToJson() const {
    auto json = StateMap::ToJson();
    json["variables"] = variables.ToJson();
    return json;
}

void GlobalStateMap::FromJson(const Json& json) {
    StateMap::FromJson(json);
    // A text without this key gives no variables instead of an error.
    variables = CustomVariables::FromJson(json.value("variables", Json::object()));
}

Json GameStateMap::ToJson() const {
    auto json = StateMap::ToJson();
    json["variables"] = variables.ToJson();
    if (spot)
        json["spot"] = toJson(*spot);
    // Starts as an explicit array so that an empty stack is written as [] and not as null.
    auto stack = Json::array();
    for (const auto& entry : gosubStack)
        stack.push_back(toJson(entry));
    json["gosubStack"] = stack;
    return json;
}

void GameStateMap::FromJson(const Json& json) {
    StateMap::FromJson(json);
    variables = CustomVariables::FromJson(json.value("variables", Json::object()));
    // Cleared first, because `ToJson` leaves the key out when there is no spot; a reused map would
    // otherwise keep its old one.
    spot.reset();
    if (json.contains("spot"))
        spot = spotFromJson(json.at("spot"));
    gosubStack.clear();
    for (const auto& entry : json.value("gosubStack", Json::array()))
        gosubStack.push_back(spotFromJson(entry));
}

} // namespace novel
