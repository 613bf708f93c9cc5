/*
 * Scales its object every frame, after the regular updates, to follow the canvas size.
 */
#include "ui/CanvasCover.h"

#include "engine/assets/Reflection.h"
#include "engine/host/DesignFit.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/RectTransform.h"

#include <algorithm>

VRELLIN_COMPONENT(CanvasCover) {}

// The larger ratio wins and 1 is the floor: 1920 × 1200 gives about 1.11, 2560 × 1080 about 1.33.
float CanvasCover::ScaleFor(float canvasWidth, float canvasHeight) {
    const glm::vec2 design = engine::DesignFit::designSize;
    return std::max({1.0f, canvasWidth / design.x, canvasHeight / design.y});
}

void CanvasCover::LateUpdate() {
    const glm::vec2 canvas = engine::RectTransform::CanvasSize();
    const float scale = ScaleFor(canvas.x, canvas.y);
    GetGameObject().GetTransform().localScale = {scale, scale};
}
