/*
 * Tests pictures made at run time: compressing them, saving and loading them, and reading pixels
 * back from the graphics card. Compression may return the same object or a new one, so the tests
 * compare pointers as well as state. Once a picture is made unreadable its pixels are no longer
 * open to saving, and a decompressed copy is the way back. The file tests use a temporary folder
 * and capture the log, because failures are reported there and by the return value.
 */
#include "core/RuntimeTexture.h"

#include "engine/GlContext.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

std::shared_ptr<RuntimeTexture> Picture(int width, int height, int mipmaps = 1) {
    return std::make_shared<RuntimeTexture>(engine::Bitmap(width, height), mipmaps);
}

TEST(RuntimeTexture, KeepsMipmapsOnlyWhenEveryLevelIsAMultipleOfFour) {
    // Each level halves the sides. 16 by 16 with three levels ends at 4 and qualifies, while a
    // fourth would be 2. 512 by 256 with eight levels ends at 4 by 2 and fails on the height
    // alone; a single level has no chain to keep.
    for (auto [width, height, levels, keeps] : {std::tuple{16, 16, 3, true},
                                                {16, 16, 4, false},
                                                {512, 256, 1, false},
                                                {512, 256, 8, false},
                                                {8, 16, 2, true},
                                                {8, 12, 2, false}})
        EXPECT_EQ(Utils::CanKeepCompressedMipmaps(Picture(width, height, levels).get()), keeps)
            << width << "x" << height << " with " << levels << " levels";
    EXPECT_FALSE(Utils::CanKeepCompressedMipmaps(nullptr));
}

TEST(RuntimeTexture, CompressesByCopyInPlaceOrNotAtAll) {
    const auto raw = Picture(512, 256);
    // One level means no mipmaps to keep, so a new picture is made and the source destroyed;
    // callers must go on with the returned pointer.
    const auto copy = Utils::CompressTexture(raw, false);
    EXPECT_NE(copy, raw);
    EXPECT_TRUE(raw->IsDestroyed());
    EXPECT_FALSE(copy->IsReadable());
    EXPECT_EQ(copy->Width(), 512);

    const auto chain = Picture(16, 16, 3);
    // This chain can be kept, so the same object is compressed in place, and the last argument
    // leaves it readable.
    EXPECT_EQ(Utils::CompressTexture(chain, false, false), chain);
    EXPECT_TRUE(chain->IsCompressed());
    EXPECT_TRUE(chain->IsReadable());
    EXPECT_NE(Utils::CompressTexture(Picture(16, 16, 4), false), nullptr);

    // 30 is not a multiple of four, so the picture stays uncompressed, yet the call still makes it
    // unreadable.
    const auto odd = Picture(30, 30);
    EXPECT_EQ(Utils::CompressTexture(odd, true), odd);
    EXPECT_FALSE(odd->IsCompressed());
    EXPECT_EQ(Utils::CompressTexture(odd, true), odd) << "an unreadable picture comes back unchanged";
    EXPECT_EQ(TextureExtension::TryCompress(nullptr, false, true), nullptr);
}

TEST(RuntimeTexture, SavesARectangleAsJpegAndLoadsPicturesFromDisk) {
    const auto folder = std::filesystem::temp_directory_path() / ("vrellin-pictures-" + std::to_string(::getpid()));
    engine::LogCapture log;
    const auto picture = Picture(8, 8);
    // The rectangle starts at 2, 2 and is 4 wide and 3 high; unequal sides reveal a swap. The
    // missing folder "new" is created on the way. JPEG is lossy, so only the size is compared
    // afterwards.
    ASSERT_TRUE(Utils::SaveSpriteToFile(picture.get(), {2, 2, 4, 3}, folder / "new" / "truth.jpg"));
    const auto loaded = Utils::LoadSpriteFromDisk(folder / "new" / "truth.jpg");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width(), 4);
    EXPECT_EQ(loaded->Height(), 3);

    const auto sealed = Utils::CompressTexture(Picture(8, 8), true);
    EXPECT_FALSE(Utils::SaveSpriteToFile(sealed.get(), {0, 0, 8, 8}, folder / "x.jpg"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SaveSpriteToFile failed: "));
    EXPECT_TRUE(Utils::SaveSpriteToFile(Utils::DeCompress(*sealed).get(), {0, 0, 8, 8}, folder / "x.jpg"))
        << "a decompressed copy is readable again";

    // The failed save above left an error in the log, which would spoil the check that a missing
    // file is reported silently.
    log.Clear();
    EXPECT_EQ(Utils::LoadSpriteFromDisk(folder / "missing.png"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded. A file that exists but cannot be decoded does log an error, unlike a missing one.
    std::ofstream(folder / "note.png") << "not a picture";
    EXPECT_EQ(Utils::LoadSpriteFromDisk(folder / "note.png"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Load Texture Failed,Path:" + (folder / "note.png").string()));
    std::filesystem::remove_all(folder);
}

TEST(RuntimeTexture, AnUnreadablePictureOnTheCardReadsBackItsPixelsFromThere) {
    // Device textures need a graphics context, so it is set up first.
    engine::testing::GlContext::Get();
    engine::Bitmap checker(6, 2);
    // Neighbouring bytes differ, so shifted or swapped pixels would show up in the comparison.
    for (std::size_t i = 0; i < checker.pixels.size(); ++i)
        checker.pixels[i] = static_cast<std::uint8_t>(i * 5 + 3);
    // The texture may reach the card before the picture is sealed or only through the sealing; the
    // pixels must survive both orders.
    for (bool shownFirst : {false, true}) {
        auto picture = std::make_shared<RuntimeTexture>(checker);
        if (shownFirst)
            ASSERT_NE(picture->DeviceTexture(), nullptr);
        const auto sealed = Utils::CompressTexture(picture, true);
        ASSERT_FALSE(sealed->IsReadable());
        ASSERT_NE(sealed->DeviceTexture(), nullptr);
        EXPECT_EQ(sealed->Width(), 6);
        EXPECT_EQ(sealed->Height(), 2);
        EXPECT_EQ(sealed->ReadBack().pixels, checker.pixels) << "shown first: " << shownFirst;
        EXPECT_EQ(Utils::DeCompress(*sealed)->Pixels().pixels, checker.pixels) << "shown first: " << shownFirst;
    }
}

} // namespace
