#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

/// One record of a managed-text document.
struct ManagedTextRecord {
    std::string Key;
    std::string Value;
    std::string Comment;
    friend bool operator==(const ManagedTextRecord&, const ManagedTextRecord&) = default;
};

struct ManagedTextDocument {
    std::vector<ManagedTextRecord> Records;
    std::string Header;
};

struct SerializableManagedTextRecord {
    std::string Key;
    std::string Value;

    ManagedTextRecord ToManagedTextRecord() const { return {Key, Value, ""}; }
};

/// The game's translated UI text asset: a list of key and value records in one locale. A row may carry several
/// texts by joining keys and values with the record separator.
struct QKL18NTextConfig {
    std::string LocaleTag = "en";
    std::string Header;
    std::vector<SerializableManagedTextRecord> Records;

    /// Splits joined rows into their records; a row whose key and value parts differ in count is logged and left
    /// out.
    ManagedTextDocument ToManagedTextDocument(char recordSeparator) const;
    const SerializableManagedTextRecord* GetRecord(const std::string& key) const;
    static std::vector<std::string> GetSupportedLanguages() { return {"source", "en", "zhtw", "es", "ptbr", "ja"}; }
};

void from_json(const nlohmann::ordered_json& json, QKL18NTextConfig& config);
