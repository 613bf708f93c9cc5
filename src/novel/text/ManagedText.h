#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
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

/// Static text fields that code shows, each the record of its key in the managed-text document "UI" of the selected
/// locale. A field's value when it registers is its source-locale text.
class ManagedTextFields {
public:
    struct Field {
        std::string key;
        std::string* text;
        std::string source;
    };
    using Lookup = std::function<std::optional<std::string>(const std::string& key)>;

    /// Registers fields at start-up, one object for each class that has managed texts:
    /// `const novel::ManagedTextFields::Registration texts{{"已锁定", &Card::已锁定}};`
    struct Registration {
        Registration(std::initializer_list<std::pair<const char*, std::string*>> fields);
        explicit Registration(const std::vector<std::pair<const char*, std::string*>>& fields);
    };

    static const std::vector<Field>& All();
    /// Every field takes the value of its record, or its source text when the record is missing or empty.
    static void Assign(const Lookup& lookup);

private:
    static std::vector<Field>& fields();
};

} // namespace novel
