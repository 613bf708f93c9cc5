#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

/// An off-screen picture to draw into, then sample as a texture or read back.
class RenderTexture {
public:
    explicit RenderTexture(glm::ivec2 size, TextureFilter filter = TextureFilter::Linear);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    glm::ivec2 Size() const { return color->Size(); }
    /// Shared so that a sprite can keep showing the picture.
    const std::shared_ptr<Texture>& Color() const { return color; }
    unsigned Framebuffer() const { return framebuffer; }
    /// A picture gets its stencil when a shaped mask is first drawn into it, cleared; most never need one.
    bool HasStencil() const { return stencil != 0; }
    /// Leaves the framebuffer bound.
    void AddStencil();

    /// Wipes the picture to transparent black.
    void Clear();
    /// The pixels, rows from the top as in a picture file.
    Bitmap ReadPixels() const;

private:
    std::shared_ptr<Texture> color;
    unsigned framebuffer = 0;
    unsigned stencil = 0;
};

/// The window's pixels, rows from the top.
Bitmap ReadScreenPixels(glm::ivec2 size);

} // namespace engine
