/*
 * Finds keys in two passes and converts dates, leaving the caller's value alone when the text is
 * not a date.
 */
#include "state/JsonFields.h"

#include "core/Utils/Storage/Record.h"

const JsonFields::Json* JsonFields::Find(const Json& json, std::string_view key) {
    if (!json.is_object())
        return nullptr;
    // An exact match wins even when a differently cased key stands earlier; among case variants,
    // the first in stored order is taken.
    if (const auto exact = json.find(key); exact != json.end())
        return &*exact;
    for (const auto& [name, value] : json.items())
        if (Utils::EqualsIgnoringCase(name, key))
            return &value;
    return nullptr;
}

JsonFields::Json JsonFields::WriteDate(engine::DateTime time) {
    return Dates::ToIso(time);
}

void JsonFields::ReadDate(const Json& json, engine::DateTime& out) {
    if (!json.is_string())
        return;
    if (auto parsed = Dates::ParseIso(json.get<std::string>()))
        out = *parsed;
}
