#include "workshop/UGC/UgcPreviewCache.h"

#include "engine/render/Texture.h"

UgcPreviewCache& TheUgcPreviewCache() {
    static UgcPreviewCache cache;
    return cache;
}
