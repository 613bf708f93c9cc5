#pragma once

#include "novel/text/ManagedText.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct SerializableManagedTextRecord {
    std::string Key;
    std::string Value;

    /// The record carries no comment.
    novel::ManagedTextRecord ToManagedTextRecord() const { return {Key, Value, ""}; }
};

/// The game's translated UI text asset: a list of key and value records in one locale. A row may carry several
/// texts by joining keys and values with the record separator.
struct QKL18NTextConfig {
    std::string LocaleTag = "en";
    std::string Header;
    std::vector<SerializableManagedTextRecord> Records;

    /// Splits joined rows into their records; a row whose key and value parts differ in count is logged and left
    /// out.
    novel::ManagedTextDocument ToManagedTextDocument(char recordSeparator) const;
    const SerializableManagedTextRecord* GetRecord(const std::string& key) const;
    static std::vector<std::string> GetSupportedLanguages() { return {"source", "en", "zhtw", "es", "ptbr", "ja"}; }
};

/// Reads `{"header": …, "records": [{"key": …, "value": …}]}`, names matched ignoring case; a record's comment is
/// for its authors and is not kept. Throws for text without a record list.
void from_json(const nlohmann::ordered_json& json, QKL18NTextConfig& config);
