#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <algorithm>

namespace engine {

/// An axis-aligned rectangle with y up.
struct Rect {
    glm::vec2 min{};
    glm::vec2 max{};

    static Rect FromSize(glm::vec2 origin, glm::vec2 size) { return {origin, origin + size}; }

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    /// Empty (with max at min) when they do not overlap.
    Rect Intersect(const Rect& other) const {
        Rect overlap{glm::max(min, other.min), glm::min(max, other.max)};
        overlap.max = glm::max(overlap.max, overlap.min);
        return overlap;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine
