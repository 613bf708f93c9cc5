#include "engine/render/RenderTexture.h"

#include "engine/render/Gl.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

/// glReadPixels gives the bottom row first.
Bitmap readBound(glm::ivec2 size) {
    Bitmap image(size.x, size.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    CheckGl("reading pixels back");
    auto rowBytes = static_cast<std::size_t>(size.x) * 4;
    for (int top = 0, bottom = size.y - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.At(0, top), image.At(0, top) + rowBytes, image.At(0, bottom));
    return image;
}

} // namespace

RenderTexture::RenderTexture(glm::ivec2 size, TextureFilter filter) : color(std::make_shared<Texture>(size, filter)) {
    color->rowsFromBottom = true;
    color->premultiplied = true;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color->Id(), 0);
    glGenRenderbuffers(1, &stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        glDeleteRenderbuffers(1, &stencil);
        glDeleteFramebuffers(1, &framebuffer);
        throw std::runtime_error("a render texture could not be made");
    }
}

RenderTexture::~RenderTexture() {
    glDeleteRenderbuffers(1, &stencil);
    glDeleteFramebuffers(1, &framebuffer);
}

void RenderTexture::Clear() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // A clear ignores the viewport but not the scissor.
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (scissored)
        glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Bitmap RenderTexture::ReadPixels() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    auto image = readBound(Size());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // What was drawn is premultiplied; pictures keep straight alpha.
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        unsigned alpha = image.pixels[i + 3];
        if (alpha > 0 && alpha < 255)
            for (std::size_t c = 0; c < 3; ++c)
                image.pixels[i + c] =
                    static_cast<std::uint8_t>(std::min(255u, (image.pixels[i + c] * 255u + alpha / 2) / alpha));
    }
    return image;
}

Bitmap ReadScreenPixels(glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return readBound(size);
}

} // namespace engine
