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

JsonFields::Json JsonFields::WriteDate(DateTime time) {
    return time.ToIso(time.kind == DateTimeKind::Local
                          ? DeviceClock::Current().LocalOffset(DeviceClock::ToUniversalTime(time))
                          : TimeSpan{});
}

void JsonFields::ReadDate(const Json& json, DateTime& out) {
    if (!json.is_string())
        return;
    const std::string text = json.get<std::string>();
    const bool local = text.size() > 6 && (text[text.size() - 6] == '+' || text[text.size() - 6] == '-');
    std::optional<TimeSpan> offset;
    if (local)
        offset = DeviceClock::Current().LocalOffset(DeviceClock::UtcNow());
    if (auto parsed = DateTime::ParseIso(text, offset))
        out = *parsed;
}
