#pragma once

#include "core/Utils/Storage/Codec/FileCodecs.h"

#include "core/RuntimeTexture.h"

#include <memory>

/// A picture made at run time, as the record store saves it: null when there is none.
using StoredPicture = std::shared_ptr<RuntimeTexture>;

template <>
struct StorageExtension::IsNativeType<StoredPicture> : std::true_type {};

/// A picture in a PNG blob beside its record. The blob is always read from the store's own folder under the
/// record's name, whatever path the record names, and sized by the file itself. A loaded picture is compressed and
/// no longer readable.
class Texture2DCodec : public IFileCodec<StoredPicture> {
public:
    void Serialize(const StoredPicture& content, FileEnvelope<StoredPicture>& envelope,
                   const CodecContext& context) override;
    StoredPicture Deserialize(const FileEnvelope<StoredPicture>& envelope, const CodecContext& context) override;
};

/// A picture as raw RGBA pixels in a blob, with its size and format in `blobMeta`.
class NativeTexture2DCodec : public IFileCodec<StoredPicture> {
public:
    /// The texture format number of 8-bit RGBA pixels.
    static constexpr int FormatRgba32 = 4;

    struct Meta {
        int height = 0;
        int width = 0;
        int format = 0;
        static constexpr auto Fields() {
            return std::tuple{Utils::Member("height", &Meta::height), Utils::Member("width", &Meta::width),
                              Utils::Member("format", &Meta::format)};
        }
    };

    void Serialize(const StoredPicture& content, FileEnvelope<StoredPicture>& envelope,
                   const CodecContext& context) override;
    StoredPicture Deserialize(const FileEnvelope<StoredPicture>& envelope, const CodecContext& context) override;
};

template <>
struct DefaultCodec<StoredPicture> {
    using Type = Texture2DCodec;
};
