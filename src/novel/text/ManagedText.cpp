/*
 * Keeps a process-wide list of static strings and overwrites them with the texts a lookup finds
 * for their keys.
 */
#include "novel/text/ManagedText.h"

namespace novel {

std::optional<std::string> ManagedTextDocument::Find(const std::string& key) const {
    for (const auto& record : records)
        if (record.key == key)
            return record.value;
    return std::nullopt;
}

std::vector<ManagedTextFields::Field>& ManagedTextFields::fields() {
    // Built on first use, so registrations made during static initialisation in different files
    // can run in any order.
    static std::vector<Field> registered;
    return registered;
}

ManagedTextFields::Registration::Registration(std::initializer_list<std::pair<const char*, std::string*>> fields)
    : Registration(std::vector(fields)) {}

ManagedTextFields::Registration::Registration(const std::vector<std::pair<const char*, std::string*>>& fields) {
    // Copies the current text as the source, so the string must be initialised before it
    // registers.
    for (const auto& [key, text] : fields)
        ManagedTextFields::fields().push_back({key, text, *text});
}

const std::vector<ManagedTextFields::Field>& ManagedTextFields::All() {
    return fields();
}

void ManagedTextFields::Assign(const Lookup& lookup) {
    for (auto& field : fields()) {
        // Falling back to the source clears what an earlier locale assigned.
        auto value = lookup(field.key);
        *field.text = value && !value->empty() ? *value : field.source;
    }
}

} // namespace novel
