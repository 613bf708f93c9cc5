#pragma once

#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Vertex.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Where a fill grows from: left or bottom for the straight ones, and for the radial one the top, sweeping clockwise.
/// `Reverse` grows from the other end, or sweeps the other way.
enum class FillOrigin { Start, Reverse };

/// A rectangle of plain colour, for the white texture.
void AppendColorRect(Quads& quads, const Rect& target, Color32 color);

/// The whole sprite stretched over `target`.
void AppendSimpleSprite(Quads& quads, const Sprite& sprite, const Rect& target, Color32 color);

/// Nine pieces: corners unscaled, edges stretched along their length, the centre both ways. Borders wider than
/// the target shrink together so the corners never overlap.
void AppendSlicedSprite(Quads& quads, const Sprite& sprite, const Rect& target, Color32 color, bool fillCenter = true);

/// The part `amount` (0 to 1) of the sprite, as a progress bar or a clock face shows it.
void AppendFilledSprite(Quads& quads, const Sprite& sprite, const Rect& target, Color32 color, FillMethod method,
                        FillOrigin origin, float amount);

} // namespace engine
