#pragma once

#include "core/Utils/Storage/Record.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Utils {

/// Writes one BSON document; the value written must be an object.
std::vector<std::uint8_t> WriteBsonDocument(const std::function<void(ValueWriter&)>& write);
/// Checks that `bytes` hold exactly one well-formed document, no deeper than MaxDocumentDepth, and hands it to `read`.
/// Anything else throws RecordError. Type names are never honoured here.
void ReadBsonDocument(std::span<const std::uint8_t> bytes, const std::function<void(const ValueReader&)>& read);

} // namespace Utils
