/*
 * Reads the UI text asset from JSON and turns its rows into the engine's managed text document.
 * from_json fills Records in file order, and ToManagedTextDocument later expands the joined rows
 * into single records in that same order. GetRecord searches the rows as they were read, so a
 * joined row is found only by its whole joined key.
 */
#include "state/QKL18NTextConfig.h"

#include "engine/Log.h"
#include "state/JsonFields.h"

#include <fmt/format.h>
#include <stdexcept>

namespace {

// Keeps empty parts, so n separators give n + 1 parts: "a||b" split at '|' gives "a", "" and "b",
// and an empty text gives one empty part. An empty value therefore still counts as a part when the
// counts are compared.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

novel::ManagedTextDocument QKL18NTextConfig::ToManagedTextDocument(char recordSeparator) const {
    novel::ManagedTextDocument document{Header, {}};
    for (const auto& record : Records) {
        // The key alone decides whether a row is joined; a separator in the value of a plain key
        // stays in the text.
        if (record.Key.find(recordSeparator) == std::string::npos) {
            document.records.push_back(record.ToManagedTextRecord());
            continue;
        }
        const auto keys = split(record.Key, recordSeparator);
        const auto values = split(record.Value, recordSeparator);
        if (keys.size() != values.size()) {
            engine::Log::Error("[QKL18NTextConfig] Record key/value count mismatch for key: {}\n  Keys ({}): [{}]\n  "
                               "Values ({}): [{}]",
                               record.Key, keys.size(), fmt::join(keys, "], ["), values.size(),
                               fmt::join(values, "], ["));
            continue;
        }
        for (std::size_t i = 0; i < keys.size(); ++i)
            document.records.push_back({keys[i], values[i], ""});
    }
    return document;
}

const SerializableManagedTextRecord* QKL18NTextConfig::GetRecord(const std::string& key) const {
    for (const auto& record : Records)
        if (record.Key == key)
            return &record;
    return nullptr;
}

void from_json(const nlohmann::ordered_json& json, QKL18NTextConfig& config) {
    JsonFields::Read(json, "LocaleTag", config.LocaleTag);
    JsonFields::Read(json, "Header", config.Header);
    const auto* records = JsonFields::Find(json, "Records");
    if (!records || !records->is_array())
        throw std::invalid_argument("no record list in the text document");
    // Rows are appended, so records already in the config stay in front of them.
    for (const auto& record : *records) {
        SerializableManagedTextRecord read;
        JsonFields::Read(record, "Key", read.Key);
        JsonFields::Read(record, "Value", read.Value);
        config.Records.push_back(std::move(read));
    }
}
