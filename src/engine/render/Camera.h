#pragma once

#include "engine/render/Rect.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace engine {

/// Looks straight at the plane of the widgets and sprites, y up.
struct OrthographicCamera {
    /// The world point at the middle of the view.
    glm::vec2 center{960, 540};
    /// The world size the view spans.
    glm::vec2 size{1920, 1080};

    /// The camera that shows exactly `area`.
    static OrthographicCamera Showing(const Rect& area) { return {area.Center(), area.Size()}; }

    glm::mat4 ViewProjection() const;
    Rect Visible() const { return {center - size * 0.5f, center + size * 0.5f}; }
    /// Pixels from the viewport's lower left corner to world units, and back.
    glm::vec2 ScreenToWorld(glm::vec2 pixel, glm::ivec2 viewport) const;
    glm::vec2 WorldToScreen(glm::vec2 world, glm::ivec2 viewport) const;
};

} // namespace engine
