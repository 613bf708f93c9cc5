#pragma once

namespace engine {
class Graphic;
}

/// Opacity of a UI picture without touching its colour.
namespace UtilsExtensions {

/// Keeps red, green and blue; a missing picture is left alone.
void SetAlpha(engine::Graphic* image, float alpha);
/// 0 for a missing picture.
float GetAlpha(const engine::Graphic* image);

} // namespace UtilsExtensions
