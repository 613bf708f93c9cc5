#include "core/RuntimeTexture.h"

#include "core/Utils.h"

#include "engine/Log.h"
#include "engine/host/GameLoop.h"
#include "engine/io/Files.h"
#include "engine/render/RenderTexture.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Screen.h"

#include <algorithm>
#include <stdexcept>

struct RuntimeTextureAccess {
    static void Compress(RuntimeTexture& texture, bool makeNoReadable) {
        texture.compressed = true;
        if (makeNoReadable)
            MakeUnreadable(texture);
    }
    static void MakeUnreadable(RuntimeTexture& texture) {
        texture.readable = false;
        // What is already on the card is kept there alone.
        if (texture.device)
            texture.pixels.pixels = {};
    }
    static void Destroy(RuntimeTexture& texture) {
        texture.destroyed = true;
        texture.pixels = {};
        texture.device.reset();
    }
};

const engine::Bitmap& RuntimeTexture::Pixels() const {
    if (!IsReadable())
        throw std::logic_error("the picture is not readable by the processor");
    return pixels;
}

engine::Bitmap RuntimeTexture::ReadBack() const {
    if (device && pixels.pixels.empty() && !destroyed)
        return device->ReadPixels();
    return pixels;
}

std::shared_ptr<engine::Texture> RuntimeTexture::DeviceTexture() {
    if (destroyed)
        return nullptr;
    if (!device) {
        device = engine::Texture::FromImage(pixels);
        // An unreadable picture is read only back from the card: its pixels now live there alone.
        if (!readable)
            pixels.pixels = {};
    }
    return device;
}

namespace Utils {

bool CanKeepCompressedMipmaps(const RuntimeTexture* texture) {
    if (!texture || texture->MipmapCount() < 2)
        return false;
    int width = texture->Width();
    int height = texture->Height();
    for (int level = 0; level < texture->MipmapCount(); ++level) {
        if (width % 4 != 0 || height % 4 != 0)
            return false;
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
    return true;
}

std::shared_ptr<RuntimeTexture> CompressTexture(std::shared_ptr<RuntimeTexture> rawTexture, bool removeMipmap,
                                                bool makeNoReadable) {
    if (!rawTexture->IsReadable())
        return rawTexture;
    if (rawTexture->Width() % 4 == 0 && rawTexture->Height() % 4 == 0) {
        if (removeMipmap || !CanKeepCompressedMipmaps(rawTexture.get())) {
            auto copy = CreateCompressedTextureCopy(*rawTexture, false, makeNoReadable);
            RuntimeTextureAccess::Destroy(*rawTexture);
            return copy;
        }
        RuntimeTextureAccess::Compress(*rawTexture, makeNoReadable);
        return rawTexture;
    }
    if (makeNoReadable)
        RuntimeTextureAccess::MakeUnreadable(*rawTexture);
    return rawTexture;
}

std::shared_ptr<RuntimeTexture> CreateCompressedTextureCopy(const RuntimeTexture& source, bool useMipmaps,
                                                            bool makeNoReadable) {
    std::shared_ptr<RuntimeTexture> astc;
    if (!useMipmaps && TryCreateAstc6x6Texture(source, makeNoReadable, astc))
        return astc;
    auto copy = std::make_shared<RuntimeTexture>(source.Pixels(), useMipmaps ? source.MipmapCount() : 1);
    RuntimeTextureAccess::Compress(*copy, makeNoReadable);
    return copy;
}

bool TryCreateAstc6x6Texture(const RuntimeTexture&, bool, std::shared_ptr<RuntimeTexture>& compressedTexture) {
    compressedTexture.reset();
    return false;
}

bool SaveSpriteToFile(const RuntimeTexture* texture, glm::ivec4 rect, const std::filesystem::path& savePath) {
    if (!texture || texture->IsDestroyed())
        return false;
    try {
        const engine::Bitmap& source = texture->Pixels();
        if (rect.x < 0 || rect.y < 0 || rect.z <= 0 || rect.w <= 0 || rect.x + rect.z > source.width ||
            rect.y + rect.w > source.height)
            throw std::out_of_range("the rectangle leaves the picture");
        engine::Bitmap copy(rect.z, rect.w);
        for (int row = 0; row < rect.w; ++row)
            std::copy_n(source.At(rect.x, rect.y + row), static_cast<std::size_t>(rect.z) * 4, copy.At(0, row));
        const auto bytes = engine::EncodeJpeg(copy, 80);
        if (savePath.has_parent_path())
            MakeDir(savePath.parent_path());
        engine::WriteFile(savePath, std::as_bytes(std::span(bytes)));
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error("SaveSpriteToFile failed: {}", error.what());
        return false;
    }
}

std::shared_ptr<RuntimeTexture> LoadSpriteFromDisk(const std::filesystem::path& path, bool useDxt1) {
    if (!std::filesystem::is_regular_file(path))
        return nullptr;
    const auto text = engine::ReadFile(path);
    if (!text)
        throw std::runtime_error(path.string() + " cannot be read");
    try {
        auto picture =
            engine::DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()));
        // The plain RGB form drops transparency.
        if (useDxt1)
            for (std::size_t i = 3; i < picture.pixels.size(); i += 4)
                picture.pixels[i] = 255;
        return std::make_shared<RuntimeTexture>(std::move(picture));
    } catch (const engine::ImageError&) {
        engine::Log::Error("Load Texture Failed,Path:{}", path.string());
        return nullptr;
    }
}

std::shared_ptr<RuntimeTexture> DeCompress(const RuntimeTexture& source) {
    return std::make_shared<RuntimeTexture>(source.ReadBack());
}

std::vector<std::uint8_t> Snapshoot() {
    auto* loop = engine::GameLoop::Current();
    if (!loop || loop->GetRenderer().InPass())
        return {};
    engine::RenderTexture target({256, 144});
    loop->GetScreen().Canvases().RenderInto(loop->GetRenderer(), target);
    engine::Bitmap picture = target.ReadPixels();
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4)
        picture.pixels[i] = 255;
    return engine::EncodePng(picture);
}

} // namespace Utils

std::shared_ptr<RuntimeTexture> TextureExtension::TryCompress(std::shared_ptr<RuntimeTexture> tex, bool removeMipmap,
                                                              bool makeNoLongerReadable) {
    if (!tex)
        return nullptr;
    return Utils::CompressTexture(std::move(tex), removeMipmap, makeNoLongerReadable);
}

std::shared_ptr<engine::Sprite> TextureExtension::ToSprite(const std::shared_ptr<RuntimeTexture>& tex) {
    if (!tex || tex->IsDestroyed())
        return nullptr;
    return std::make_shared<engine::Sprite>(engine::Sprite::Whole(tex->DeviceTexture()));
}
