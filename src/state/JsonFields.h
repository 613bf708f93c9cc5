#pragma once

#include "state/Dates.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

/// The progress record's JSON rules: a key matches exactly or, failing that, ignoring case; a missing key keeps
/// the constructor's value; dates are ISO 8601 text carrying their kind.
namespace JsonFields {

using Json = nlohmann::ordered_json;

const Json* Find(const Json& json, std::string_view key);

Json WriteDate(engine::DateTime time);
void ReadDate(const Json& json, engine::DateTime& out);

template <typename T>
void Read(const Json& json, std::string_view key, T& out) {
    if (const Json* found = Find(json, key); found && !found->is_null()) {
        if constexpr (std::is_same_v<T, engine::DateTime>)
            ReadDate(*found, out);
        else
            found->get_to(out);
    }
}

template <typename T>
void Read(const Json& json, std::string_view key, std::optional<T>& out) {
    if (const Json* found = Find(json, key)) {
        if (found->is_null())
            out.reset();
        else
            out = found->template get<T>();
    }
}

template <typename T>
Json Write(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

} // namespace JsonFields
