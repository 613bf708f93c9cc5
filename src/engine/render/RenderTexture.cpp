/*
 * Owns a framebuffer that draws into a shared colour texture, gains a stencil on demand and can be
 * copied back to memory. The constructor, Clear and ReadPixels finish with the window's
 * framebuffer bound, so they must not be called in the middle of a pass; AddStencil leaves its own
 * bound, so that an open pass can go on. Read-back turns the rows over and, for render textures,
 * undoes the premultiplied alpha.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/Gl.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

/// glReadPixels gives the bottom row first.
Bitmap readBound(glm::ivec2 size) {
    Bitmap image(size.x, size.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    CheckGl("reading pixels back");
    auto rowBytes = static_cast<std::size_t>(size.x) * 4;
    // Swaps rows from both ends inwards; in a picture five rows high the middle one stays where it
    // is.
    for (int top = 0, bottom = size.y - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.At(0, top), image.At(0, top) + rowBytes, image.At(0, bottom));
    return image;
}

} // namespace

RenderTexture::RenderTexture(glm::ivec2 size, TextureFilter filter) : color(std::make_shared<Texture>(size, filter)) {
    color->rowsFromBottom = true;
    // Blending with a source factor of one builds up premultiplied colour. The renderer hands this
    // flag to the shader whenever the picture is drawn as a texture.
    color->premultiplied = true;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color->Id(), 0);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The destructor does not run for an object whose constructor throws, so the framebuffer is
    // deleted by hand; the texture goes with its shared pointer.
    if (!complete) {
        glDeleteFramebuffers(1, &framebuffer);
        throw std::runtime_error("a render texture could not be made");
    }
}

RenderTexture::~RenderTexture() {
    // GL ignores the name 0, so a picture without a stencil needs no check. The colour texture
    // lives on if someone else shares it.
    glDeleteRenderbuffers(1, &stencil);
    glDeleteFramebuffers(1, &framebuffer);
}

void RenderTexture::AddStencil() {
    // Bound before the early return, so the framebuffer ends up bound in either case.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (stencil)
        return;
    const glm::ivec2 size = Size();
    // Nothing tests depth: a stencil alone where the driver takes one, else with the depth it comes with.
    for (auto [format, attachment] : {std::pair{GLenum{GL_STENCIL_INDEX8}, GLenum{GL_STENCIL_ATTACHMENT}},
                                      std::pair{GLenum{GL_DEPTH24_STENCIL8}, GLenum{GL_DEPTH_STENCIL_ATTACHMENT}}}) {
        glGenRenderbuffers(1, &stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, stencil);
        // A driver may refuse the storage format or the combination of attachments, so both the
        // error flag and the completeness are checked.
        if (glGetError() == GL_NO_ERROR && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
            break;
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &stencil);
        // Back to zero, so that the check after the loop sees the failure and HasStencil stays
        // false.
        stencil = 0;
    }
    if (!stencil)
        throw std::runtime_error("a render texture could not take a stencil");
    // Nothing has been masked yet: the whole picture starts unmarked.
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    // A clear obeys the stencil write mask too, so every bit is opened first. The scissor is put
    // back afterwards because the renderer can call this in the middle of a pass with a clip in
    // force.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    if (scissored)
        glEnable(GL_SCISSOR_TEST);
}

void RenderTexture::Clear() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // A clear ignores the viewport but not the scissor.
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | (stencil ? GL_STENCIL_BUFFER_BIT : 0u));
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
        // Alpha 0 has no colour to recover and would divide by zero; alpha 255 needs no change.
        // Otherwise 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128. The cap at 255 catches
        // colour brighter than its alpha, which additive drawing can leave behind.
        if (alpha > 0 && alpha < 255)
            for (std::size_t c = 0; c < 3; ++c)
                image.pixels[i + c] =
                    static_cast<std::uint8_t>(std::min(255u, (image.pixels[i + c] * 255u + alpha / 2) / alpha));
    }
    return image;
}

// Unlike RenderTexture::ReadPixels, this returns the colours as blended, without dividing by
// alpha.
Bitmap ReadScreenPixels(glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return readBound(size);
}

} // namespace engine
