/*
 * Cuts a block out of a bitmap and scales it to a permitted size. The ratio form of CropTexture
 * turns ratios into pixels and calls the pixel form, which gets the corner from CropStart and
 * copies the rows. CropToResult passes the size of that crop to ResultSize and calls ScaleTexture
 * only when the answer differs. Corners and sampling count from the bottom, so the code that
 * touches bitmap rows has to flip them.
 */
#include "workshop/CropImage/CropScale.h"

#include "engine/Log.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace CropScale {

namespace {

const char* Word(bool value) {
    return value ? "True" : "False";
}

// Integer division drops the remainder after 3 is added: 5 becomes 8, while 8 stays 8.
int NextMultipleOf4(int value) {
    return (value + 3) / 4 * 4;
}

// The callers use this only for a crop taller than maxHeight. A crop of 1001 by 1500 with a limit
// of 1080 gives 720.72, rounded to 721.
int HeightLimitedWidth(glm::ivec2 crop, int maxHeight) {
    return static_cast<int>(
        std::rint(static_cast<float>(maxHeight) / static_cast<float>(crop.y) * static_cast<float>(crop.x)));
}

} // namespace

std::optional<glm::vec2> CropStart(glm::ivec2 texture, glm::vec2 crop, CropOptions options, float x, float y) {
    const glm::vec2 size = texture;
    glm::vec2 start{};
    switch (options) {
    case CropOptions::CENTER: start = (size - crop) / 2.0f; break;
    case CropOptions::BOTTOM_RIGHT: start = {size.x - crop.x, 0}; break;
    case CropOptions::TOP_RIGHT: start = size - crop; break;
    case CropOptions::TOP_LEFT: start = {0, size.y - crop.y}; break;
    case CropOptions::BOTTOM_LEFT: start = {0, 0}; break;
    case CropOptions::CUSTOM:
        // With a picture 100 wide, a crop of 30 and x = 20, the crop starts at 50 and leaves 20
        // pixels on its right. A distance larger than the picture counts as 0.
        start = {size.x - crop.x - (x > size.x ? 0 : x), size.y - crop.y - (y > size.y ? 0 : y)};
        break;
    }
    for (int axis = 0; axis < 2; ++axis) {
        // The crop's size is rounded up, so a frame on the left or bottom edge lands up to one pixel before it.
        if (std::abs(start[axis]) < 0.01f || (start[axis] > -1 && start[axis] < 0))
            start[axis] = 0;
    }
    const bool inside[] = {start.x >= 0,
                           start.y >= 0,
                           start.x <= size.x,
                           start.y <= size.y,
                           start.x + crop.x <= size.x,
                           start.y + crop.y <= size.y};
    if (std::all_of(std::begin(inside), std::end(inside), [](bool each) { return each; }))
        return start;
    engine::Log::Warning("{} {} {} {} {} {} {} {}", Word(inside[0]), Word(inside[1]), Word(inside[2]), Word(inside[3]),
                         Word(inside[4]), Word(inside[5]), Word(false), Word(false));
    return std::nullopt;
}

engine::Bitmap CropTexture(const engine::Bitmap& texture, glm::vec2 crop, CropOptions options, float x, float y) {
    if (crop.x < 0 || crop.y < 0)
        return texture;
    // Only whole pixels are copied, while CropStart below still gets the crop as it was passed in.
    const glm::ivec2 blockSize{static_cast<int>(std::floor(crop.x)), static_cast<int>(std::floor(crop.y))};
    if (blockSize.x == 0 || blockSize.y == 0)
        return engine::Bitmap(blockSize.x, blockSize.y);
    const auto start = CropStart({texture.width, texture.height}, crop, options, x, y);
    if (!start)
        return texture;
    const int left = static_cast<int>(std::floor(start->x));
    // Rows from the bottom in the crop, from the top in the bitmap.
    const int top = texture.height - static_cast<int>(std::floor(start->y)) - blockSize.y;
    // Rounding start and size down keeps the block within the bounds CropStart checked. With a
    // height of 100, a start.y of 10 and a block of 30 rows, top is 60 and rows 60 to 89 are
    // copied, leaving 10 below.
    engine::Bitmap block(blockSize.x, blockSize.y);
    for (int row = 0; row < blockSize.y; ++row)
        std::memcpy(block.At(0, row), texture.At(left, top + row), static_cast<std::size_t>(blockSize.x) * 4);
    return block;
}

engine::Bitmap CropTexture(const engine::Bitmap& texture, glm::vec2 sizeRatio, glm::vec2 offsetRatio) {
    if (sizeRatio.x < 0 || sizeRatio.y < 0)
        return texture;
    const glm::vec2 size{static_cast<float>(texture.width), static_cast<float>(texture.height)};
    // Rounding up can put the start just before the edge: ratios of 0.5 for size and offset on 101
    // pixels give a crop of 51, a distance of 50.5 and a start of -0.5, which CropStart moves to
    // 0.
    const glm::vec2 crop = glm::ceil(sizeRatio * size);
    return CropTexture(texture, crop, CropOptions::CUSTOM, std::abs(offsetRatio.x) * size.x,
                       std::abs(offsetRatio.y) * size.y);
}

engine::Bitmap ScaleTexture(const engine::Bitmap& texture, int width, int height) {
    engine::Bitmap scaled(width, height);
    if (texture.width == 0 || texture.height == 0)
        return scaled;
    // The last source column is divided by the target width, not by width - 1, so going from 5
    // columns to 4 steps by 1 and samples columns 0 to 3.
    const float stepX = static_cast<float>(texture.width - 1) / static_cast<float>(width);
    const float stepY = static_cast<float>(texture.height - 1) / static_cast<float>(height);
    const int lastColumn = texture.width - 1;
    const int lastRow = texture.height - 1;
    for (int i = 0; i < height; ++i) {
        // Sampled from the bottom, as the rows of the crop count.
        const float y = static_cast<float>(i) * stepY;
        const int y0 = static_cast<int>(y);
        // In a picture of a single row there is no row 1, so both samples use row 0.
        const int y1 = std::min(y0 + 1, lastRow);
        const float fy = y - static_cast<float>(y0);
        for (int j = 0; j < width; ++j) {
            const float x = static_cast<float>(j) * stepX;
            const int x0 = static_cast<int>(x);
            const int x1 = std::min(x0 + 1, lastColumn);
            const float fx = x - static_cast<float>(x0);
            const auto* p00 = texture.At(x0, lastRow - y0);
            const auto* p01 = texture.At(x1, lastRow - y0);
            const auto* p10 = texture.At(x0, lastRow - y1);
            const auto* p11 = texture.At(x1, lastRow - y1);
            auto* out = scaled.At(j, height - 1 - i);
            for (int c = 0; c < 4; ++c) {
                // Blends along the two rows first, then between them: 0 and 100 below, 100 and 200
                // above, with both fractions 0.5, give 50 and 150, then 100. Alpha is blended like
                // the other channels and does not weight them.
                const float bottom = p00[c] + (p01[c] - p00[c]) * fx;
                const float upper = p10[c] + (p11[c] - p10[c]) * fx;
                out[c] = static_cast<std::uint8_t>(std::clamp(std::lround(bottom + (upper - bottom) * fy), 0L, 255L));
            }
        }
    }
    return scaled;
}

glm::ivec2 ResultSize(glm::ivec2 crop, int maxHeight) {
    const bool tooTall = crop.y > maxHeight;
    if (!tooTall && crop.x % 4 == 0 && crop.y % 4 == 0)
        return crop;
    // The height limit comes first and the rounding up last: 1001 by 1500 with a limit of 1080
    // becomes 721 by 1080, then 724 by 1080. A limit that is no multiple of 4 is rounded up too,
    // so 1078 gives a height of 1080.
    const glm::ivec2 target = tooTall ? glm::ivec2{HeightLimitedWidth(crop, maxHeight), maxHeight} : crop;
    return {NextMultipleOf4(target.x), NextMultipleOf4(target.y)};
}

// Unlike ResultSize, this leaves the sides unrounded, so the same 1001 by 1500 crop gives 721 by
// 1080.
glm::ivec2 SavedSize(glm::ivec2 crop, int maxHeight) {
    return crop.y > maxHeight ? glm::ivec2{HeightLimitedWidth(crop, maxHeight), maxHeight} : crop;
}

// The value is not limited to 0 to 1: going from 0.2 to 0.6 with 1.5 gives 0.8.
engine::Color ColorLerpUnclamped(engine::Color color1, engine::Color color2, float value) {
    return {color1.r + (color2.r - color1.r) * value, color1.g + (color2.g - color1.g) * value,
            color1.b + (color2.b - color1.b) * value, color1.a + (color2.a - color1.a) * value};
}

} // namespace CropScale

namespace CropScale {

engine::Bitmap CropToResult(const engine::Bitmap& texture, glm::vec2 sizeRatio, glm::vec2 offsetRatio, int maxHeight) {
    engine::Bitmap crop = CropTexture(texture, sizeRatio, offsetRatio);
    // Sized from the bitmap that came back, so a picture CropTexture answered unchanged is also
    // limited and rounded here.
    const glm::ivec2 size = ResultSize({crop.width, crop.height}, maxHeight);
    if (size == glm::ivec2{crop.width, crop.height})
        return crop;
    return ScaleTexture(crop, size.x, size.y);
}

} // namespace CropScale
