#pragma once

#include "engine/scene/Component.h"

/// Grows a picture made for the 1920 × 1080 design space with the canvas: a wider or a squarer window scales it, shape
/// kept, by as much as the canvas outgrows the design size, so the picture covers the window with the margins it was
/// drawn with.
class CanvasCover : public engine::Component {
public:
    /// The scale for a canvas of that size: 1 at 16:9, more for any other shape.
    static float ScaleFor(float canvasWidth, float canvasHeight);

    void LateUpdate() override;
};
