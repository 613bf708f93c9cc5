#include "novel/text/ManagedText.h"

namespace novel {

std::optional<std::string> ManagedTextDocument::Find(const std::string& key) const {
    for (const auto& record : records)
        if (record.key == key)
            return record.value;
    return std::nullopt;
}

} // namespace novel
