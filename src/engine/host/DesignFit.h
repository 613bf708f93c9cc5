#pragma once

#include <glm/vec2.hpp>

namespace engine {

/// Layout is made for a 1920 × 1080 design space with y up. A window of another shape scales it uniformly until it
/// fits, and the canvas grows along the longer axis so that edge-anchored widgets stay on the window's edges.
struct DesignFit {
    static constexpr glm::vec2 designSize{1920.0f, 1080.0f};

    glm::ivec2 pixelSize{1920, 1080};
    /// Pixels per design unit.
    float scale = 1.0f;
    /// The canvas in design units: 1920 × 1080 or larger on one axis.
    glm::vec2 canvasSize = designSize;

    static DesignFit For(glm::ivec2 pixels);

    /// Screen pixels from the lower left corner to design units from the canvas's lower left corner.
    glm::vec2 ToCanvas(glm::vec2 pixel) const { return pixel / scale; }
    glm::vec2 ToPixels(glm::vec2 canvas) const { return canvas * scale; }
};

} // namespace engine
