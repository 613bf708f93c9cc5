#pragma once

#include "engine/render/Bitmap.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

enum class TextureFilter { Linear, Nearest };

/// How a texture keeps its pixels. `Coverage` holds one byte a pixel and samples as white with that byte as alpha:
/// a quarter of the memory for masks and glyphs, drawn through the same shaders as colour.
enum class TextureFormat { Rgba, Coverage };

/// Pixels on the graphics card, shared by the sprites and materials that use them. Needs a current context.
class Texture {
public:
    /// An empty texture; its pixels are undefined until uploaded or drawn.
    Texture(glm::ivec2 size, TextureFilter filter = TextureFilter::Linear, TextureFormat format = TextureFormat::Rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> FromImage(const Bitmap& image, TextureFilter filter = TextureFilter::Linear);

    unsigned Id() const { return id; }
    glm::ivec2 Size() const { return size; }
    TextureFormat Format() const { return format; }
    /// Render targets keep their rows from the bottom; pictures from the top. Sprites read either way up.
    bool RowsFromBottom() const { return rowsFromBottom; }
    /// Render targets hold premultiplied colour; pictures straight alpha.
    bool Premultiplied() const { return premultiplied; }

    /// Replaces a block of pixels in the texture's format (four bytes a pixel, or one for coverage), rows packed
    /// tight; `origin` counts rows from the top.
    void Upload(glm::ivec2 origin, glm::ivec2 blockSize, const std::uint8_t* pixels);

    /// The pixels read back from the card in RGBA, in rows as the texture keeps them (see `RowsFromBottom`); a
    /// coverage texture gives its byte as red. Needs a current context.
    Bitmap ReadPixels() const;

    /// The alpha of the texel at texture coordinates `uv`, clamped to the edges. The first call reads the pixels
    /// back from the card and keeps their alpha until the next upload.
    std::uint8_t AlphaAt(glm::vec2 uv) const;

private:
    friend class RenderTexture;

    unsigned id = 0;
    glm::ivec2 size{};
    TextureFormat format = TextureFormat::Rgba;
    bool rowsFromBottom = false;
    bool premultiplied = false;
    mutable std::vector<std::uint8_t> alpha;
};

} // namespace engine
