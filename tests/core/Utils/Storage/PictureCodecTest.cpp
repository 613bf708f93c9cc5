/*
 * Checks how pictures are stored: a small BSON record in the cache folder, with the image data in
 * a blob file of the same name plus .blob. Tests open the record directly to inspect or alter the
 * envelope, then load through the store to see which of its fields matter. The last test calls the
 * raw-pixel codec itself, since the store picks a different one for this type.
 */
#include "core/Utils/Storage/Codec/Texture2DCodec.h"
#include "core/Utils/Storage/LocalFileStorage.h"
#include "core/Utils/Storage/StoreFolderTest.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

StoredPicture Checker() {
    engine::Bitmap picture(4, 4);
    // Multiplying by 13 and keeping the low byte gives all 64 bytes different values (index 20
    // gives 260, stored as 4), so a misplaced byte shows.
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = static_cast<std::uint8_t>(i * 13);
    return std::make_shared<RuntimeTexture>(std::move(picture));
}

class PictureCodecTest : public StoreFolderTest {
protected:
    std::filesystem::path Blob(const std::string& name) { return Record(name + ".blob"); }
};

TEST_F(PictureCodecTest, KeepsAPictureAsAPngBlobBesideItsRecord) {
    ASSERT_TRUE(LocalFileStorage::SaveDataToLocal(Checker(), "truth"));
    const auto blobSize = std::filesystem::file_size(Blob("truth"));
    const auto envelope = Utils::DeserializeFromBson<FileEnvelope<StoredPicture>>(
        *BinaryReader::ReadToArray(LocalFileStorage::CacheFolder() / "truth"));
    EXPECT_EQ(envelope.payloadKind, FileEnvelopePayloadKind::ExternBlob);
    EXPECT_EQ(static_cast<std::uintmax_t>(envelope.blobSize), blobSize);
    EXPECT_FALSE(envelope.blobMeta);
    const auto loaded = LocalFileStorage::LoadDataFromLocal<StoredPicture>("truth");
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->IsReadable()) << "a loaded picture is compressed for the card";
    // The loaded texture is not readable, so its pixels come through ReadBack; Checker builds the
    // same bytes on each call.
    EXPECT_EQ(loaded->ReadBack().pixels, Checker()->Pixels().pixels);
}

TEST_F(PictureCodecTest, ReadsTheBlobFromItsOwnFolderWhateverTheRecordSays) {
    ASSERT_TRUE(LocalFileStorage::SaveDataToLocal(Checker(), "pic"));
    auto envelope = Utils::DeserializeFromBson<FileEnvelope<StoredPicture>>(
        *BinaryReader::ReadToArray(LocalFileStorage::CacheFolder() / "pic"));
    envelope.externBlobPath = "/etc/passwd";
    // Neither the altered path nor the size of 2,000,000,000 affects the load, which still finds
    // the 4-wide picture by the record's name.
    envelope.blobSize = 2'000'000'000;
    const auto bytes = Utils::SerializeToBson(envelope);
    std::ofstream(LocalFileStorage::CacheFolder() / "pic", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    const auto loaded = LocalFileStorage::LoadDataFromLocal<StoredPicture>("pic");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width(), 4);
}

TEST_F(PictureCodecTest, APictureThatCannotBeReadOrWrittenFailsTheRecord) {
    ASSERT_TRUE(LocalFileStorage::SaveDataToLocal(Checker(), "gone"));
    std::filesystem::remove(Blob("gone"));
    // A real picture to begin with, so the null afterwards comes from the failed load.
    StoredPicture loaded = Checker();
    EXPECT_FALSE(LocalFileStorage::TryLoadDataFromLocal("gone", loaded));
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "图片 " + Blob("gone").string() + " 读取失败："));

    ASSERT_TRUE(LocalFileStorage::SaveDataToLocal(Checker(), "kept"));
    const auto before = BinaryReader::ReadToArray(LocalFileStorage::CacheFolder() / "kept");
    std::filesystem::remove(Blob("kept"));
    // A directory blocks the blob's name; the save has to fail without replacing the record that
    // is already there.
    std::filesystem::create_directory(Blob("kept"));
    EXPECT_FALSE(LocalFileStorage::SaveDataToLocal(Checker(), "kept"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "图片 " + Blob("kept").string() + " 存储失败："));
    EXPECT_EQ(BinaryReader::ReadToArray(LocalFileStorage::CacheFolder() / "kept"), before);
}

TEST_F(PictureCodecTest, RawPixelsCarryTheirSizeInTheMeta) {
    auto& codec = FileCodecs::GetOrCreate<StoredPicture>();
    EXPECT_NE(dynamic_cast<Texture2DCodec*>(&codec), nullptr);

    NativeTexture2DCodec raw;
    const CodecContext context{LocalFileStorage::CacheFolder().string(), "raw"};
    // The codec is called without the store, so the test makes the folder itself.
    Utils::MakeDir(LocalFileStorage::CacheFolder());
    FileEnvelope<StoredPicture> envelope;
    raw.Serialize(Checker(), envelope, context);
    const auto meta = Utils::DeserializeFromBson<NativeTexture2DCodec::Meta>(*envelope.blobMeta);
    EXPECT_EQ(std::tie(meta.height, meta.width, meta.format), std::tuple(4, 4, NativeTexture2DCodec::FormatRgba32));
    // 4 by 4 pixels at 4 bytes each.
    EXPECT_EQ(envelope.blobSize, 64);
    EXPECT_EQ(raw.Deserialize(envelope, context)->ReadBack().pixels, Checker()->Pixels().pixels);

    // At 4 bytes a pixel these sides claim 10,000,000,000 bytes, while the file holds 64.
    envelope.blobMeta = Utils::SerializeToBson(NativeTexture2DCodec::Meta{50000, 50000, 4});
    EXPECT_THROW(raw.Deserialize(envelope, context), std::runtime_error) << "a claimed size must match the file";
}

} // namespace
