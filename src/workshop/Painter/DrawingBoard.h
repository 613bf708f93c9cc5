#pragma once

#include "engine/Color.h"
#include "engine/render/Bitmap.h"

#include <glm/vec2.hpp>

#include <vector>

/// The picture of the drawing board and the stroke being drawn on it. Positions are in picture pixels from the
/// bottom-left corner. A pen paints over what is there; the eraser's clear colour replaces it.
class DrawingBoard {
public:
    DrawingBoard(int width, int height);

    const engine::Bitmap& Picture() const { return picture; }
    int Width() const { return picture.width; }
    int Height() const { return picture.height; }
    /// The picture's pixels replaced by `image`, whose size the board takes.
    void Replace(engine::Bitmap image);
    /// Every pixel to `color`.
    void Clear(engine::Color color);

    void SetPen(engine::Color color, float width);
    engine::Color PenColor() const { return penColor; }
    float PenWidth() const { return penWidth; }

    /// Adds the pointer's point to the stroke and paints from the previous one; a point that repeats the last one
    /// is added once more only while the stroke has a single point, so a still pointer leaves a dot.
    /// Answers whether the point was added.
    bool AddPoint(glm::vec2 point);
    /// Ends the stroke; what it painted stays.
    void EndStroke();
    const std::vector<glm::vec2>& StrokePoints() const { return points; }

private:
    void paintSegment(glm::vec2 from, glm::vec2 to);

    engine::Bitmap picture;
    engine::Color penColor{1, 0, 0, 1};
    float penWidth = 19;
    std::vector<glm::vec2> points;
};
