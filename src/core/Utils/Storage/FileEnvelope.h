#pragma once

#include "core/Utils/Storage/Record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

/// How a record file carries its value.
enum class FileEnvelopePayloadKind : std::uint8_t {
    NativeObject = 0, ///< the value itself, in `nativeObject`
    InlineBson = 1,   ///< the value's own BSON document, in `inlineBytes`
    InlineJson = 2,   ///< the value's JSON text, in `inlineJson`
    ExternBlob = 3,   ///< the value is in the blob file beside the record
};

namespace StorageExtension {

/// Engine assets (textures and the like) are never written inside a document; their codecs put them in a blob.
template <class T>
struct IsNativeType : std::false_type {};

template <class T>
inline constexpr bool IsNativeTypeV = IsNativeType<T>::value;

} // namespace StorageExtension

/// The one BSON document of a record file: how the value is stored, and the value or where to find it. A codec fills
/// only the members of its kind; every member is written, empty ones as null.
template <class T>
struct FileEnvelope {
    FileEnvelopePayloadKind payloadKind = FileEnvelopePayloadKind::NativeObject;
    T nativeObject{};
    std::optional<std::vector<std::uint8_t>> inlineBytes;
    std::optional<std::string> inlineJson;
    std::optional<std::string> externBlobPath;
    std::int32_t blobSize = 0;
    std::optional<std::vector<std::uint8_t>> blobMeta;

    static constexpr auto Fields() {
        using Utils::Member;
        return std::tuple{Member("payloadKind", &FileEnvelope::payloadKind),
                          NativeObjectField(),
                          Member("inlineBytes", &FileEnvelope::inlineBytes),
                          Member("inlineJson", &FileEnvelope::inlineJson),
                          Member("externBlobPath", &FileEnvelope::externBlobPath),
                          Member("blobSize", &FileEnvelope::blobSize),
                          Member("blobMeta", &FileEnvelope::blobMeta)};
    }

private:
    static constexpr auto NativeObjectField() {
        if constexpr (StorageExtension::IsNativeTypeV<T>)
            return Utils::Property<FileEnvelope, std::optional<std::int32_t>>(
                "nativeObject", [](const FileEnvelope&) { return std::optional<std::int32_t>(); },
                [](FileEnvelope&, std::optional<std::int32_t>) {});
        else
            return Utils::Member("nativeObject", &FileEnvelope::nativeObject);
    }
};
