/*
 * Stores pictures in a blob file beside the record, either as PNG or as raw pixels. Both codecs
 * share the same path through the helpers: a save resets the envelope, writes the blob and then
 * notes its size, and a load reads the whole blob and decodes it. Errors in the helpers' callbacks
 * are logged with the blob's path and thrown on, so the caller still sees the failure.
 */
#include "core/Utils/Storage/Codec/Texture2DCodec.h"

#include "core/Utils/Storage/BinaryReader.h"

#include "engine/Log.h"

#include <filesystem>
#include <functional>

namespace {

std::filesystem::path BlobPath(const CodecContext& context) {
    // The ending is added, not swapped in: the record `a.b` gets `a.b.blob`, so it cannot share a
    // blob with `a.c`.
    return std::filesystem::path(context.saveRootPath) / (context.fileName + ".blob");
}

/// Runs `write` for a picture blob, logging a failure before it goes on to fail the save.
void StoreBlob(const CodecContext& context, const std::function<void(const std::filesystem::path&)>& write) {
    const auto path = BlobPath(context);
    try {
        write(path);
    } catch (const std::exception& error) {
        engine::Log::Error("图片 {} 存储失败：{}", path.string(), error.what());
        throw;
    }
}

StoredPicture ReadBlob(const CodecContext& context,
                       const std::function<StoredPicture(const std::vector<std::uint8_t>&)>& decode) {
    const auto path = BlobPath(context);
    try {
        const auto bytes = BinaryReader::ReadToArray(path);
        // ReadToArray reports failure by an empty answer; throwing here sends it the same way as a
        // decoding error.
        if (!bytes)
            throw std::runtime_error("the blob cannot be read");
        // Decoding stays inside the try, so a damaged picture is logged like an unreadable file.
        return decode(*bytes);
    } catch (const std::exception& error) {
        engine::Log::Error("图片 {} 读取失败：{}", path.string(), error.what());
        throw;
    }
}

void BeginBlob(FileEnvelope<StoredPicture>& envelope, const CodecContext& context) {
    envelope = {};
    envelope.payloadKind = FileEnvelopePayloadKind::ExternBlob;
    envelope.externBlobPath = BlobPath(context).string();
}

void WriteBlob(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
               FileEnvelope<StoredPicture>& envelope) {
    // Capacity 0 rents no buffer, as the bytes are already at hand. Write throws on failure, so
    // `blobSize` is set only for a blob that was written.
    BinaryWriter(0).Write(path, bytes);
    envelope.blobSize = static_cast<std::int32_t>(bytes.size());
}

} // namespace

void Texture2DCodec::Serialize(const StoredPicture& content, FileEnvelope<StoredPicture>& envelope,
                               const CodecContext& context) {
    BeginBlob(envelope, context);
    StoreBlob(context, [&](const std::filesystem::path& path) {
        WriteBlob(path, engine::EncodePng(content->ReadBack()), envelope);
    });
}

StoredPicture Texture2DCodec::Deserialize(const FileEnvelope<StoredPicture>&, const CodecContext& context) {
    return ReadBlob(context, [](const std::vector<std::uint8_t>& bytes) {
        return TextureExtension::TryCompress(std::make_shared<RuntimeTexture>(engine::DecodeImage(bytes)), false, true);
    });
}

void NativeTexture2DCodec::Serialize(const StoredPicture& content, FileEnvelope<StoredPicture>& envelope,
                                     const CodecContext& context) {
    BeginBlob(envelope, context);
    const engine::Bitmap& pixels = content->ReadBack();
    // Meta is filled by position, height before width; swapped values would still compile.
    envelope.blobMeta = Utils::SerializeToBson(Meta{pixels.height, pixels.width, FormatRgba32});
    StoreBlob(context, [&](const std::filesystem::path& path) { WriteBlob(path, pixels.pixels, envelope); });
}

StoredPicture NativeTexture2DCodec::Deserialize(const FileEnvelope<StoredPicture>& envelope,
                                                const CodecContext& context) {
    return ReadBlob(context, [&](const std::vector<std::uint8_t>& bytes) {
        // Missing metadata becomes an empty array, which DeserializeFromBson refuses by throwing.
        const auto meta = Utils::DeserializeFromBson<Meta>(envelope.blobMeta.value_or(std::vector<std::uint8_t>{}));
        const engine::ImageLimits limits;
        // The sides are checked before they are multiplied, and the product is taken in 64 bits,
        // where two large int sides cannot overflow.
        const bool sane = meta.format == FormatRgba32 && meta.width > 0 && meta.height > 0 &&
                          meta.width <= limits.maxSide && meta.height <= limits.maxSide &&
                          std::int64_t{meta.width} * meta.height <= limits.maxPixels;
        // Four bytes a pixel: a picture of 64 by 32 needs exactly 8192 bytes. Without this match
        // the pixel array set below would not fit the bitmap's size.
        if (!sane || bytes.size() != static_cast<std::size_t>(meta.width) * meta.height * 4)
            throw std::runtime_error("the blob does not hold the picture its record describes");
        engine::Bitmap picture(meta.width, meta.height);
        picture.pixels = bytes;
        return TextureExtension::TryCompress(std::make_shared<RuntimeTexture>(std::move(picture)), false, true);
    });
}
