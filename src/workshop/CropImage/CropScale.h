#pragma once

#include "engine/Color.h"
#include "engine/render/Bitmap.h"

#include <glm/vec2.hpp>

#include <optional>

/// Where a crop by pixels is anchored in the picture.
enum class CropOptions { CENTER = 0, BOTTOM_RIGHT = 1, TOP_RIGHT = 2, BOTTOM_LEFT = 3, TOP_LEFT = 4, CUSTOM = 5 };

/// The picture operations of the cropper. Positions count in pixels from the picture's bottom-left corner, although
/// a bitmap keeps its rows from the top.
namespace CropScale {

/// The bottom-left pixel of a crop of size `crop` in a picture of size `texture`, or none when the crop does not
/// lie inside it. With `CUSTOM`, `x` and `y` are the distances of the crop from the right and top edges.
std::optional<glm::vec2> CropStart(glm::ivec2 texture, glm::vec2 crop, CropOptions options, float x, float y);

/// The block of `crop` pixels at `options`. A negative size, or a crop outside the picture (which is logged), answers
/// the picture unchanged; a zero side answers an empty picture of that size.
engine::Bitmap CropTexture(const engine::Bitmap& texture, glm::vec2 crop, CropOptions options, float x, float y);
/// The crop that `sizeRatio` and `offsetRatio` describe (see `ImageCropper::CalculateOffsetRatio`); a negative size
/// ratio answers the picture unchanged.
engine::Bitmap CropTexture(const engine::Bitmap& texture, glm::vec2 sizeRatio, glm::vec2 offsetRatio);

/// Bilinear scaling to `width` × `height`.
engine::Bitmap ScaleTexture(const engine::Bitmap& texture, int width, int height);

/// The size the cropper hands out for a crop: no taller than `maxHeight` (keeping the aspect, rounded half to even),
/// each side raised to a multiple of 4 for block compression. Equal to `crop` when no scaling is needed.
glm::ivec2 ResultSize(glm::ivec2 crop, int maxHeight);
/// The size a saved crop is scaled to: only a crop taller than `maxHeight` shrinks.
glm::ivec2 SavedSize(glm::ivec2 crop, int maxHeight);

/// color1 + (color2 − color1) × value per channel, for any value.
engine::Color ColorLerpUnclamped(engine::Color color1, engine::Color color2, float value);

} // namespace CropScale

namespace CropScale {

/// The picture handed out for the crop that the ratios describe: cropped, then scaled to `ResultSize`.
engine::Bitmap CropToResult(const engine::Bitmap& texture, glm::vec2 sizeRatio, glm::vec2 offsetRatio, int maxHeight);

} // namespace CropScale
