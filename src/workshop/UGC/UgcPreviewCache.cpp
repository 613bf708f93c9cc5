/*
 * Holds the shared preview cache and turns downloaded bytes into the pictures stored there.
 */
#include "workshop/UGC/UgcPreviewCache.h"

#include "core/RuntimeTexture.h"

#include "engine/Log.h"
#include "engine/render/Bitmap.h"

UgcPreviewCache& TheUgcPreviewCache() {
    static UgcPreviewCache cache;
    return cache;
}

std::shared_ptr<RuntimeTexture> KeepDownloadedPreview(std::span<const std::uint8_t> bytes) {
    try {
        auto downloaded = std::make_shared<RuntimeTexture>(engine::DecodeImage(bytes));
        // Only an ImageError becomes null; another exception passes to the caller, which must
        // check for null itself.
        return Utils::CompressTexture(std::move(downloaded), true, true);
    } catch (const engine::ImageError& error) {
        engine::Log::Warning("a downloaded preview holds no picture: {}", error.what());
        return nullptr;
    }
}
