#include "engine/render/Texture.h"

#include "engine/render/Gl.h"

namespace engine {

Texture::Texture(glm::ivec2 size, TextureFilter filter) : size(size) {
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    auto glFilter = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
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
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, origin.x, origin.y, blockSize.x, blockSize.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    CheckGl("uploading a texture");
}

} // namespace engine
