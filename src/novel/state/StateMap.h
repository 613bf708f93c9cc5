#pragma once

#include "novel/script/Command.h"
#include "novel/script/Value.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace novel {

using Json = nlohmann::ordered_json;

/// Script variables in the order they were first set.
class CustomVariables {
public:
    std::optional<Value> Get(const std::string& name) const;
    void Set(const std::string& name, Value value);
    bool Has(const std::string& name) const { return Get(name).has_value(); }
    void Clear() { entries.clear(); }
    const std::vector<std::pair<std::string, Value>>& Entries() const { return entries; }

    Json ToJson() const;
    static CustomVariables FromJson(const Json& json);

private:
    std::vector<std::pair<std::string, Value>> entries;
};

/// The saved state of the services: one record for each, stored under the record type's `StateKey`. A record type
/// has `static constexpr std::string_view StateKey` and nlohmann's to_json/from_json (for either JSON type).
class StateMap {
public:
    virtual ~StateMap() = default;

    template <typename Record>
    void SetState(const Record& record) {
        if constexpr (requires(Json& json) { to_json(json, record); })
            records[std::string(Record::StateKey)] = record;
        else
            records[std::string(Record::StateKey)] = Json(nlohmann::json(record));
    }
    /// Absent when the map holds no record of that type; a record that does not read as one throws.
    template <typename Record>
    std::optional<Record> GetState() const {
        auto found = records.find(std::string(Record::StateKey));
        if (found == records.end())
            return std::nullopt;
        if constexpr (requires(const Json& json, Record& read) { from_json(json, read); })
            return found->template get<Record>();
        else
            return nlohmann::json(*found).template get<Record>();
    }
    template <typename Record>
    void RemoveState() {
        records.erase(std::string(Record::StateKey));
    }
    bool Empty() const { return records.empty(); }

    /// Runs right before the map is written, so the records it packs are the state at that moment.
    std::function<void(StateMap&)> beforeSerialize;
    void OnBeforeSerialize();
    virtual void OnAfterDeserialize() {}

    virtual Json ToJson() const;
    /// Throws nlohmann::json::exception when the JSON is no map of this kind.
    virtual void FromJson(const Json& json);

protected:
    Json records = Json::object();
};

class SettingsStateMap : public StateMap {
public:
    static constexpr std::string_view TypeName = "SettingsStateMap";
};

/// Progress shared by every play-through; holds the global script variables ("g_" ones).
class GlobalStateMap : public StateMap {
public:
    static constexpr std::string_view TypeName = "GlobalStateMap";
    CustomVariables variables;
    Json ToJson() const override;
    void FromJson(const Json& json) override;
};

/// One play-through: its variables and where its scripts stand.
class GameStateMap : public StateMap {
public:
    static constexpr std::string_view TypeName = "GameStateMap";
    CustomVariables variables;
    std::optional<PlaybackSpot> spot;
    std::vector<PlaybackSpot> gosubStack;
    Json ToJson() const override;
    void FromJson(const Json& json) override;
};

/// Whether a variable is kept with the global progress rather than the play-through.
inline bool IsGlobalVariable(std::string_view name) {
    return name.starts_with("g_");
}

} // namespace novel
