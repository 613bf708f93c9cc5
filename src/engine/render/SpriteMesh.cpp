/*
 * Turns sprites and plain rectangles into quads appended to a caller's list, without touching GL.
 * Shapes are described in fractions of the target, from its lower left corner, and `at` maps such
 * a fraction to a position and to the matching texture coordinate. Simple and straight fills crop
 * both by the same fractions, the radial fill builds a fan from them, and slicing uses separate
 * grids for positions and texture so that borders keep their size.
 */
#include "engine/render/SpriteMesh.h"

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <array>
#include <cmath>

namespace engine {

// Channels outside 0 to 1 are clamped before scaling so they cannot wrap in a byte: 1.5 gives 255,
// -0.2 gives 0, and 0.2 gives 51.
Color32 ToColor32(glm::vec4 color) {
    return Color32{glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f)};
}

namespace {

/// A vertex at a fraction of the target, sampling the same fraction of the sprite.
Vertex at(const Sprite& sprite, const Rect& target, glm::vec2 fraction, Color32 color) {
    // With a target from (10, 20) of size (100, 50), the fraction (0.5, 1) lands at (60, 70), the
    // middle of the top edge.
    return {target.min + fraction * target.Size(), sprite.Uv(fraction), color};
}

// Corners go lower left, upper left, upper right, lower right. Position and texture are cut by the
// same fractions, so a part shows a piece of the picture and does not squeeze the whole into it.
void appendPart(Quads& quads, const Sprite& sprite, const Rect& target, glm::vec2 from, glm::vec2 to, Color32 color) {
    AppendQuad(quads, at(sprite, target, from, color), at(sprite, target, {from.x, to.y}, color),
               at(sprite, target, to, color), at(sprite, target, {to.x, from.y}, color));
}

} // namespace

void AppendColorRect(Quads& quads, const Rect& target, Color32 color) {
    AppendQuad(quads, {target.min, {}, color}, {{target.min.x, target.max.y}, {}, color}, {target.max, {}, color},
               {{target.max.x, target.min.y}, {}, color});
}

void AppendSimpleSprite(Quads& quads, const Sprite& sprite, const Rect& target, Color32 color) {
    appendPart(quads, sprite, target, {0, 0}, {1, 1}, color);
}

void AppendSlicedSprite(Quads& quads, const Sprite& sprite, const Rect& target, Color32 color, bool fillCenter) {
    if (!sprite.HasBorder()) {
        AppendSimpleSprite(quads, sprite, target, color);
        return;
    }
    glm::vec2 size = target.Size();
    // In texture pixels of the sprite's own rectangle, since `Sprite::Uv` expects fractions of the
    // sprite and not of the whole texture.
    glm::vec2 spriteSize{static_cast<float>(sprite.rect.z), static_cast<float>(sprite.rect.w)};
    // Borders in design units, scaled down together along an axis where they would not fit.
    glm::vec2 lowBorder = glm::vec2{sprite.border.x, sprite.border.y} * sprite.unitsPerPixel;
    glm::vec2 highBorder = glm::vec2{sprite.border.z, sprite.border.w} * sprite.unitsPerPixel;
    glm::vec2 total = lowBorder + highBorder;
    // Each axis shrinks on its own. Borders of 12 and 8 on a target 10 wide total 20, so both are
    // halved to 6 and 4 and meet with no middle left.
    for (int axis = 0; axis < 2; ++axis) {
        if (total[axis] > size[axis] && total[axis] > 0) {
            float shrink = size[axis] / total[axis];
            lowBorder[axis] *= shrink;
            highBorder[axis] *= shrink;
        }
    }
    std::array<float, 4> xs{target.min.x, target.min.x + lowBorder.x, target.max.x - highBorder.x, target.max.x};
    std::array<float, 4> ys{target.min.y, target.min.y + lowBorder.y, target.max.y - highBorder.y, target.max.y};
    // Texture cuts come from the unshrunk borders, so a shrunken corner still shows its full
    // artwork. A left border of 8 on a sprite 32 wide cuts at 0.25, a right border of 4 at 0.875.
    std::array<float, 4> us{0, sprite.border.x / spriteSize.x, 1 - sprite.border.z / spriteSize.x, 1};
    std::array<float, 4> vs{0, sprite.border.y / spriteSize.y, 1 - sprite.border.w / spriteSize.y, 1};

    auto vertex = [&](int i, int j) { return Vertex{{xs[i], ys[j]}, sprite.Uv({us[i], vs[j]}), color}; };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips cells without area, such as the left column when that border is 0, besides the
            // centre when it is not wanted.
            if ((i == 1 && j == 1 && !fillCenter) || xs[i] == xs[i + 1] || ys[j] == ys[j + 1])
                continue;
            AppendQuad(quads, vertex(i, j), vertex(i, j + 1), vertex(i + 1, j + 1), vertex(i + 1, j));
        }
}

namespace {

/// The point where a ray from the centre at `angle` (radians clockwise from up) leaves the unit square, as a
/// fraction of the square.
glm::vec2 edgePoint(float angle) {
    glm::vec2 direction{std::sin(angle), std::cos(angle)};
    // Stretches the direction until its longer component is 0.5, the distance from centre to edge.
    // Angle 0 gives (0.5, 1); a quarter pi gives the corner (1, 1). The longer component of a unit
    // vector is at least about 0.707, so the division never meets zero.
    float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
    return glm::vec2{0.5f} + direction * reach;
}

} // namespace

void AppendFilledSprite(Quads& quads, const Sprite& sprite, const Rect& target, Color32 color, FillMethod method,
                        FillOrigin origin, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0)
        return;
    bool reverse = origin == FillOrigin::Reverse;
    switch (method) {
    case FillMethod::Horizontal:
        if (reverse)
            appendPart(quads, sprite, target, {1 - amount, 0}, {1, 1}, color);
        else
            appendPart(quads, sprite, target, {0, 0}, {amount, 1}, color);
        return;
    case FillMethod::Vertical:
        if (reverse)
            appendPart(quads, sprite, target, {0, 1 - amount}, {1, 1}, color);
        else
            appendPart(quads, sprite, target, {0, 0}, {1, amount}, color);
        return;
    case FillMethod::Radial360: {
        // A fan from the centre, cut at every corner so each slice stays inside the sprite.
        float sweep = amount * glm::two_pi<float>();
        // Angles stay positive and rising in the loop below; the sign is applied only when a slice
        // is built, which mirrors the fan left to right.
        float sign = reverse ? -1.0f : 1.0f;
        std::array corners{glm::quarter_pi<float>(), 3 * glm::quarter_pi<float>(), 5 * glm::quarter_pi<float>(),
                           7 * glm::quarter_pi<float>()};
        float from = 0;
        auto center = at(sprite, target, {0.5f, 0.5f}, color);
        auto slice = [&](float a, float b) {
            auto first = at(sprite, target, edgePoint(sign * a), color);
            auto second = at(sprite, target, edgePoint(sign * b), color);
            // The list holds quads, so a triangle repeats its last vertex and the second half of
            // the quad has no area.
            AppendQuad(quads, center, first, second, second);
        };
        // Half an amount sweeps 180 degrees and gives slices 0 to 45, 45 to 135 and 135 to 180.
        // Stopping at a corner equal to the sweep leaves the last slice to the call after the loop
        // and avoids an empty one.
        for (float corner : corners) {
            if (corner >= sweep)
                break;
            slice(from, corner);
            from = corner;
        }
        slice(from, sweep);
        return;
    }
    }
}

} // namespace engine
