#pragma once

#include "engine/render/Renderer.h"

namespace engine {

/// Materials and passes that change how a finished picture looks. Each filter reads a texture (usually a render
/// texture a widget was drawn into) and writes a render texture of the same size.

/// Eats the picture away in a noisy pattern: 0 shows all of it, 1 none; the edge of what remains glows. With a
/// `pattern`, its dark parts go first instead, or its light parts when `reversed`.
std::shared_ptr<Material> MakeDissolveMaterial(Renderer& renderer, float amount,
                                               Color32 edgeColor = {255, 200, 120, 255}, float edgeWidth = 0.06f,
                                               std::shared_ptr<Texture> pattern = nullptr, bool reversed = false);
/// Blocks of `cellSize` pixels of a picture of `size` pixels.
std::shared_ptr<Material> MakePixelateMaterial(Renderer& renderer, glm::ivec2 size, float cellSize);

/// The source over a soft shadow of its shape, moved by `offset` pixels (y up).
void DropShadow(Renderer& renderer, const std::shared_ptr<Texture>& source, RenderTexture& target, glm::vec2 offset,
                Color32 color, float blurRadius);
/// The source over a blurred halo of its shape in `color`.
void Glow(Renderer& renderer, const std::shared_ptr<Texture>& source, RenderTexture& target, Color32 color,
          float radius);

} // namespace engine
