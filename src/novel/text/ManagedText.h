#pragma once

#include <optional>
#include <string>
#include <vector>

namespace novel {

struct ManagedTextRecord {
    std::string key;
    std::string value;
    std::string comment;
};

/// Texts of one kind (panel texts, character names, tips) by key, in one locale.
struct ManagedTextDocument {
    std::string header;
    std::vector<ManagedTextRecord> records;
    /// The value of the first record with that key.
    std::optional<std::string> Find(const std::string& key) const;
};

} // namespace novel
