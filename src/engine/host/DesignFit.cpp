/*
 * Fits the design space by the tighter axis: 2560 × 1080 pixels give scale 1 and a canvas 2560
 * wide.
 */
#include "engine/host/DesignFit.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine {

DesignFit DesignFit::For(glm::ivec2 pixels) {
    DesignFit fit;
    // At least one pixel each way, so the scale divided by below is never zero.
    fit.pixelSize = glm::max(pixels, glm::ivec2{1, 1});
    auto size = glm::vec2{fit.pixelSize};
    fit.scale = std::min(size.x / designSize.x, size.y / designSize.y);
    fit.canvasSize = size / fit.scale;
    return fit;
}

} // namespace engine
