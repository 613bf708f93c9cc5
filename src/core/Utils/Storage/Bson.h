#pragma once

#include "core/Utils/Storage/Record.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Utils {

/// Writes one BSON document; the value written must be an object.
std::vector<std::uint8_t> WriteBsonDocument(const std::function<void(ValueWriter&)>& write);
/// Checks that `bytes` hold exactly one well-formed document, no deeper than MaxDocumentDepth, and hands it to `read`.
/// Anything else throws RecordError. Type names are never honoured here.
void ReadBsonDocument(std::span<const std::uint8_t> bytes, const std::function<void(const ValueReader&)>& read);

} // namespace Utils

namespace Utils {

/// Writes and reads the record store's documents and every codec's inner documents: compact, every member written with
/// nulls and default values, and no type name written or honoured. Records are values, so no member loops back.
class BsonRecordSerializer {
public:
    template <class T>
    std::vector<std::uint8_t> Serialize(const T& value) const {
        return WriteBsonDocument([&](ValueWriter& out) { WriteValue(out, value); });
    }
    /// `document` must be exactly one document of a T, else RecordError.
    template <class T>
    T Deserialize(std::span<const std::uint8_t> document) const {
        T value{};
        ReadBsonDocument(document, [&](const ValueReader& in) { ReadValue(in, value); });
        return value;
    }
};

/// The one serializer of the record store, shared by its codecs.
inline constexpr BsonRecordSerializer SharedJsonSerializer{};

/// `obj` as one new BSON document.
template <class T>
std::vector<std::uint8_t> SerializeToBson(const T& obj) {
    return SharedJsonSerializer.Serialize(obj);
}

/// Writes the document from the start of `buffer`, which never grows: a longer document throws RecordError.
/// Answers the filled leading part.
std::span<std::uint8_t> CopyBsonDocument(std::span<const std::uint8_t> document, std::span<std::uint8_t> buffer);

template <class T>
std::span<std::uint8_t> SerializeToBson(const T& obj, std::span<std::uint8_t> buffer) {
    return CopyBsonDocument(SerializeToBson(obj), buffer);
}

void CheckBsonArgument(std::span<const std::uint8_t> bsonData);

/// Reads one document from `bsonData`, from `start` for `length` bytes (by default to the end). Empty data throws
/// std::invalid_argument; data that is not exactly one document of a T throws RecordError.
template <class T>
T DeserializeFromBson(std::span<const std::uint8_t> bsonData, std::size_t start = 0,
                      std::optional<std::size_t> length = std::nullopt) {
    CheckBsonArgument(bsonData);
    if (start > bsonData.size() || (length && *length > bsonData.size() - start))
        throw std::out_of_range("bsonData holds " + std::to_string(bsonData.size()) + " bytes");
    return SharedJsonSerializer.Deserialize<T>(bsonData.subspan(start, length.value_or(bsonData.size() - start)));
}

} // namespace Utils
