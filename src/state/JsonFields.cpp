#include "state/JsonFields.h"

#include <algorithm>
#include <cctype>

namespace {
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
} // namespace

const JsonFields::Json* JsonFields::Find(const Json& json, std::string_view key) {
    if (!json.is_object())
        return nullptr;
    if (const auto exact = json.find(key); exact != json.end())
        return &*exact;
    for (const auto& [name, value] : json.items())
        if (equalsIgnoringCase(name, key))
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
