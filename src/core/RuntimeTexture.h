#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <glm/vec4.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

/// A picture made while the game runs (downloaded, decoded or drawn). It is readable by the processor until it is
/// compressed for good; it reaches the graphics card when it is first drawn, where a context exists. This platform
/// has no block compression, so compressing keeps the pixels.
class RuntimeTexture {
public:
    RuntimeTexture(engine::Bitmap pixels, int mipmapCount = 1)
        : pixels(std::move(pixels)), mipmapCount(std::max(mipmapCount, 1)) {}

    int Width() const { return pixels.width; }
    int Height() const { return pixels.height; }
    int MipmapCount() const { return mipmapCount; }
    bool IsReadable() const { return readable && !destroyed; }
    bool IsDestroyed() const { return destroyed; }
    bool IsCompressed() const { return compressed; }
    /// The pixels while readable; throws std::logic_error otherwise.
    const engine::Bitmap& Pixels() const;
    /// The pixels as the graphics card gives them back, readable or not; empty once destroyed. Needs a current
    /// context once the picture is on the card and no longer readable.
    engine::Bitmap ReadBack() const;
    /// The texture on the graphics card, made on first call; needs a current context. A picture that is no longer
    /// readable keeps its pixels there alone.
    std::shared_ptr<engine::Texture> DeviceTexture();

private:
    friend struct RuntimeTextureAccess;

    engine::Bitmap pixels;
    int mipmapCount;
    bool readable = true;
    bool compressed = false;
    bool destroyed = false;
    std::shared_ptr<engine::Texture> device;
};

namespace Utils {

/// Whether every mip level of the texture has sides that are multiples of 4; never for fewer than 2 levels.
bool CanKeepCompressedMipmaps(const RuntimeTexture* texture);
/// Compresses a readable picture: a copy without mip maps (the raw one is then destroyed) where its mip chain
/// cannot stay, in place otherwise; sides that are not multiples of 4 are only made ready for the card. With
/// `makeNoReadable` the answer is no longer readable. An unreadable picture comes back unchanged.
std::shared_ptr<RuntimeTexture> CompressTexture(std::shared_ptr<RuntimeTexture> rawTexture, bool removeMipmap,
                                                bool makeNoReadable = true);
std::shared_ptr<RuntimeTexture> CreateCompressedTextureCopy(const RuntimeTexture& source, bool useMipmaps,
                                                            bool makeNoReadable);
/// No device here offers ASTC 6 × 6: always false and no texture.
bool TryCreateAstc6x6Texture(const RuntimeTexture& source, bool makeNoReadable,
                             std::shared_ptr<RuntimeTexture>& compressedTexture);
/// Writes the rectangle (x, y, width, height, from the top left) of a readable picture as a JPEG of quality 80,
/// making the folder; false, with the log line "SaveSpriteToFile failed: …", when it cannot.
bool SaveSpriteToFile(const RuntimeTexture* texture, glm::ivec4 rect, const std::filesystem::path& savePath);
/// A readable picture from a PNG or JPEG file; null for a missing file (nothing logged) or, with the log line
/// "Load Texture Failed,Path:" and the path, for a file that holds no picture.
std::shared_ptr<RuntimeTexture> LoadSpriteFromDisk(const std::filesystem::path& path, bool useDxt1 = false);
/// A readable, uncompressed copy of a picture read back from the graphics card, such as a preview to crop.
std::shared_ptr<RuntimeTexture> DeCompress(const RuntimeTexture& source);
/// What the game shows now, drawn once more at 256 × 144 pixels, as opaque PNG bytes; empty when no game
/// loop draws, or while its frame is being drawn.
std::vector<std::uint8_t> Snapshoot();

} // namespace Utils

namespace TextureExtension {

/// Null for no texture, else `Utils::CompressTexture`.
std::shared_ptr<RuntimeTexture> TryCompress(std::shared_ptr<RuntimeTexture> tex, bool removeMipmap,
                                            bool makeNoLongerReadable);
/// A sprite over the whole picture, which then goes to the graphics card; null for no picture.
std::shared_ptr<engine::Sprite> ToSprite(const std::shared_ptr<RuntimeTexture>& tex);

} // namespace TextureExtension
