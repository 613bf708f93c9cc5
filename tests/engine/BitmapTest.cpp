/*
 * Checks encoding, decoding and file saving of pictures against a generated gradient. PNG must
 * give back every byte and JPEG only similar colours. The error tests hand the decoder damaged
 * data, including small files whose header is rewritten to claim a huge size.
 */
#include "engine/render/Bitmap.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>

namespace engine {
namespace {

// Both sides must be at least 2, since the ramps divide by side − 1. With width 37, column 18 gets
// red 18 × 255 / 36 = 127. Alpha changes with x, so a lost or swapped alpha channel shows up.
Bitmap gradient(int width, int height) {
    Bitmap image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto* p = image.At(x, y);
            p[0] = static_cast<std::uint8_t>(x * 255 / (width - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (height - 1));
            p[2] = 90;
            p[3] = static_cast<std::uint8_t>(255 - x);
        }
    return image;
}

// Writes the highest byte first: 60000 is 0xEA60, so two bytes become EA 60 and four become 00 00
// EA 60. There is no bounds check; `at + length` must lie within the vector.
void writeBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int length) {
    for (int i = 0; i < length; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * (length - 1 - i)));
}

/// A valid small file whose header claims `side` × `side`.
std::vector<std::uint8_t> claimingSize(ImageFormat format, std::uint32_t side) {
    auto bytes = format == ImageFormat::Png ? EncodePng(gradient(4, 4)) : EncodeJpeg(gradient(4, 4));
    if (format == ImageFormat::Png) {
        // The IHDR chunk follows the signature; its CRC covers type and data.
        writeBigEndian(bytes, 16, side, 4);
        writeBigEndian(bytes, 20, side, 4);
        // Must come after both sizes are written. The 17 bytes from offset 12 are the 4 of the
        // chunk type and the 13 of its data; with a stale CRC the file would be rejected as
        // damaged instead of too large.
        writeBigEndian(bytes, 29, static_cast<std::uint32_t>(crc32(0, bytes.data() + 12, 17)), 4);
    } else {
        // Starts behind the two-byte start marker and looks for the baseline frame header, FF C0.
        for (std::size_t i = 2; i + 9 < bytes.size(); ++i)
            if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
                // Behind the marker come two bytes of length and one of precision, then height and
                // width. Each has only 16 bits, so `side` may not exceed 65535.
                writeBigEndian(bytes, i + 5, side, 2);
                writeBigEndian(bytes, i + 7, side, 2);
                break;
            }
    }
    return bytes;
}

TEST(Bitmap, PngRoundTripKeepsEveryPixelAndJpegStaysClose) {
    auto original = gradient(37, 21);
    auto png = DecodeImage(EncodePng(original));
    EXPECT_EQ(png.width, 37);
    EXPECT_EQ(png.height, 21);
    EXPECT_EQ(png.pixels, original.pixels);

    auto jpeg = DecodeImage(EncodeJpeg(original, 95));
    ASSERT_EQ(jpeg.pixels.size(), original.pixels.size());
    for (int y = 0; y < 21; y += 5)
        for (int x = 0; x < 37; x += 6) {
            EXPECT_NEAR(jpeg.At(x, y)[0], original.At(x, y)[0], 12) << x << "," << y;
            EXPECT_NEAR(jpeg.At(x, y)[1], original.At(x, y)[1], 12) << x << "," << y;
            EXPECT_EQ(jpeg.At(x, y)[3], 255) << "JPEG has no alpha";
        }
}

TEST(Bitmap, FilesRoundTripByExtension) {
    auto folder = std::filesystem::temp_directory_path() / "vrellin-image-test";
    std::filesystem::create_directories(folder);
    auto original = gradient(8, 6);
    SaveImageFile(original, folder / "picture.png");
    // The upper-case extension must select JPEG as well.
    SaveImageFile(original, folder / "picture.JPG");
    EXPECT_EQ(LoadImageFile(folder / "picture.png").pixels, original.pixels);
    EXPECT_EQ(ReadImageHeader(EncodeJpeg(original)).format, ImageFormat::Jpeg);
    EXPECT_EQ(LoadImageFile(folder / "picture.JPG").width, 8);
    EXPECT_FALSE(std::filesystem::exists(folder / "picture.png.tmp"));
    std::filesystem::remove_all(folder);
}

TEST(Bitmap, OversizedPictureIsRefusedFromItsHeader) {
    for (auto format : {ImageFormat::Png, ImageFormat::Jpeg}) {
        auto bytes = claimingSize(format, 60000);
        auto header = ReadImageHeader(bytes);
        EXPECT_EQ(header.width, 60000);
        try {
            DecodeImage(bytes);
            ADD_FAILURE() << "decoded a picture of 60000 × 60000";
        } catch (const ImageError& error) {
            // The data still describes 4 × 4 pixels, so decoding could fail for other reasons; the
            // wording proves that the size limit refused it.
            EXPECT_NE(std::string(error.what()).find("larger than"), std::string::npos) << error.what();
        }
    }
    // One side over the limit is enough: 40 exceeds 32 although 10 does not.
    EXPECT_THROW(DecodeImage(EncodePng(gradient(40, 10)), {.maxSide = 32}), ImageError);
}

TEST(Bitmap, BrokenOrForeignBytesAreErrors) {
    auto png = EncodePng(gradient(16, 16));
    auto jpeg = EncodeJpeg(gradient(16, 16));
    // Nothing at all, a foreign signature, and a PNG and a JPEG cut off early. The PNG keeps its
    // whole header chunk, which ends at byte 33, so a good header alone must not be enough.
    std::vector<std::vector<std::uint8_t>> broken{
        {}, {'G', 'I', 'F', '8', '9', 'a'}, {png.begin(), png.begin() + 40}, {jpeg.begin(), jpeg.begin() + 30}};
    for (const auto& bytes : broken)
        EXPECT_THROW(DecodeImage(bytes), ImageError) << bytes.size() << " bytes";
}

} // namespace
} // namespace engine
