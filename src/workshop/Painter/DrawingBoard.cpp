/*
 * Keeps a bitmap and paints pen strokes into it as points arrive. AddPoint joins each accepted
 * point to the one before through paintSegment, and EndStroke forgets the points so that the next
 * stroke starts apart. Points count y upward from the bottom while the bitmap's rows are addressed
 * from the other end, so painting flips the row.
 */
#include "workshop/Painter/DrawingBoard.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The tolerance grows with the values: around 400 it is 0.0004. The tiny floor keeps it above zero
// when both are 0.
bool Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min() * 8);
    return std::abs(b - a) < tolerance;
}

// Clamped before scaling so the result fits a byte; 0.5 becomes 127.5 and rounds to 128.
std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

} // namespace

DrawingBoard::DrawingBoard(int width, int height) : picture(width, height) {}

void DrawingBoard::Replace(engine::Bitmap image) {
    picture = std::move(image);
    // Otherwise the next point would be joined to a stroke drawn on the old picture.
    points.clear();
}

void DrawingBoard::Clear(engine::Color color) {
    const std::uint8_t pixel[] = {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4)
        std::copy(std::begin(pixel), std::end(pixel), picture.pixels.begin() + static_cast<std::ptrdiff_t>(i));
}

void DrawingBoard::SetPen(engine::Color color, float width) {
    penColor = color;
    penWidth = width;
}

bool DrawingBoard::AddPoint(glm::vec2 point) {
    if (!points.empty() && points.size() > 1 && Approximately(point.x, points.back().x) &&
        Approximately(point.y, points.back().y))
        return false;
    // The first point is joined to itself, which paints a round dot. This must come before the
    // push, while the last entry is still the previous point.
    paintSegment(points.empty() ? point : points.back(), point);
    points.push_back(point);
    return true;
}

void DrawingBoard::EndStroke() {
    points.clear();
}

void DrawingBoard::paintSegment(glm::vec2 from, glm::vec2 to) {
    // A capsule of the pen's width around the segment, written in place of what was there.
    const float radius = penWidth * 0.5f;
    const glm::vec2 low = glm::floor(glm::min(from, to) - radius);
    const glm::vec2 high = glm::ceil(glm::max(from, to) + radius);
    // Clipped to the picture; a segment wholly outside leaves an empty range and paints nothing.
    const int x0 = std::max(0, static_cast<int>(low.x)), x1 = std::min(picture.width - 1, static_cast<int>(high.x));
    const int y0 = std::max(0, static_cast<int>(low.y)), y1 = std::min(picture.height - 1, static_cast<int>(high.y));
    const glm::vec2 along = to - from;
    const float length2 = glm::dot(along, along);
    const std::uint8_t pixel[] = {Channel(penColor.r), Channel(penColor.g), Channel(penColor.b), Channel(penColor.a)};
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // The place along the segment, held to its ends. A dot has no length, so 0 avoids
            // dividing by zero.
            const float t = length2 > 0 ? std::clamp(glm::dot(centre - from, along) / length2, 0.0f, 1.0f) : 0;
            const glm::vec2 nearest = from + along * t;
            if (glm::dot(centre - nearest, centre - nearest) <= radius * radius)
                std::copy(std::begin(pixel), std::end(pixel), picture.At(x, picture.height - 1 - y));
        }
}
