/*
 * Owns a GL texture from allocation to deletion, fills it from memory and reads it back. Storage
 * is fixed in size and format by the constructor; `Upload` then replaces blocks of it. `AlphaAt`
 * answers from a copy of the alpha channel in memory, built through `ReadPixels` on first use and
 * dropped by each upload. Creating and uploading leave this texture bound on the active unit, so
 * code that relies on another binding must bind again.
 */
#include "engine/render/Texture.h"

#include "engine/render/Gl.h"

#include <glm/common.hpp>

namespace engine {

Texture::Texture(glm::ivec2 size, TextureFilter filter, TextureFormat format) : size(size), format(format) {
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    auto glFilter = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    // GL's default minifying filter expects mipmaps; with only level 0 allocated, the texture
    // would be incomplete without this setting.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (format == TextureFormat::Coverage) {
        // Sampled as (1, 1, 1, coverage): the same values a white RGBA picture with that alpha gives.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    } else {
        // A null pointer reserves storage only; the texels are undefined until something is
        // uploaded or drawn.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    CheckGl("creating a texture");
}

Texture::~Texture() {
    glDeleteTextures(1, &id);
}

std::shared_ptr<Texture> Texture::FromImage(const Bitmap& image, TextureFilter filter) {
    auto texture = std::make_shared<Texture>(glm::ivec2{image.width, image.height}, filter);
    texture->Upload({0, 0}, texture->size, image.pixels.data());
    return texture;
}

void Texture::Upload(glm::ivec2 origin, glm::ivec2 blockSize, const std::uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are read as tightly packed. A coverage block 5 wide has rows of 5 bytes, but GL's
    // default alignment of 4 would step 8 bytes and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, origin.x, origin.y, blockSize.x, blockSize.y,
                    format == TextureFormat::Coverage ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    CheckGl("uploading a texture");
    // The copy no longer matches the texels; an empty one makes the next `AlphaAt` read them
    // again.
    alpha.clear();
}

Bitmap Texture::ReadPixels() const {
    Bitmap image(size.x, size.y);
    if (image.pixels.empty())
        return image;
    // The current framebuffer is remembered and bound again below, so that a readback in the
    // middle of a pass does not redirect later draws.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    unsigned framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(bound));
    glDeleteFramebuffers(1, &framebuffer);
    CheckGl("reading a texture back");
    return image;
}

std::uint8_t Texture::AlphaAt(glm::vec2 uv) const {
    if (size.x <= 0 || size.y <= 0)
        return 0;
    // The first call waits for the card to deliver the whole texture; later ones are array lookups
    // until the next upload.
    if (alpha.empty()) {
        const Bitmap pixels = ReadPixels();
        // A coverage texture reads back its byte as red.
        const std::size_t channel = format == TextureFormat::Coverage ? 0 : 3;
        alpha.resize(pixels.pixels.size() / 4);
        for (std::size_t i = 0; i < alpha.size(); ++i)
            alpha[i] = pixels.pixels[i * 4 + channel];
    }
    // Texture coordinates and the rows read back both start at the texture's first row.
    auto texel = glm::clamp(glm::ivec2(glm::floor(uv * glm::vec2(size))), glm::ivec2(0), size - 1);
    // In a 4 by 2 texture, (0.6, 0.5) falls in texel (2, 1), index 6. The clamp takes (1, 1),
    // which would be texel (4, 2), back to (3, 1), index 7.
    return alpha[static_cast<std::size_t>(texel.y) * static_cast<std::size_t>(size.x) +
                 static_cast<std::size_t>(texel.x)];
}

} // namespace engine
