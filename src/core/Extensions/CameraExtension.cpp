/*
 * Fits cameras to a design aspect by shrinking their viewports, and renders a camera to a small
 * PNG. AdjustAspect takes the window's aspect, lets FitViewport work out a centred rectangle in
 * fractions of the screen, and writes it to the camera and, on request, to its stack. Both halves
 * ask for the current game loop and have an answer ready when there is none.
 */
#include "core/Extensions/CameraExtension.h"

#include "engine/host/GameLoop.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderTexture.h"
#include "engine/widgets/Canvas.h"

#include <glm/common.hpp>

#include <stdexcept>

namespace CameraExtension {

float GetGameViewAspect() {
    auto* loop = engine::GameLoop::Current();
    if (!loop)
        return 16.0f / 9.0f;
    auto pixels = glm::vec2{loop->GetWindow().PixelSize()};
    // A window of zero height falls back to 16:9 instead of dividing by zero.
    return pixels.y > 0 ? pixels.x / pixels.y : 16.0f / 9.0f;
}

glm::vec2 GetAdjustedScreenSize(const engine::Camera& camera) {
    auto* loop = engine::GameLoop::Current();
    auto pixels = loop ? glm::vec2{loop->GetWindow().PixelSize()} : glm::vec2{1920, 1080};
    return camera.viewport.Size() * pixels;
}

std::optional<engine::Rect> FitViewport(float screenAspect, float designAspect, bool forceAdjust) {
    if (screenAspect < designAspect) {
        // A 4:3 screen with a 16:9 design gives 1.333 / 1.778 = 0.75 of the height, starting at
        // 0.125.
        float height = screenAspect / designAspect;
        return engine::Rect::FromSize({0, (1 - height) * 0.5f}, {1, height});
    }
    if (!forceAdjust) {
        // Unforced, the side bars are measured from MaxAspect, not the design: a 16:9 design on a
        // 2.0 screen changes nothing, while a 2.4 screen gets a width of 2.18 / 2.4, about 0.91.
        designAspect = MaxAspect;
        if (screenAspect < MaxAspect)
            return std::nullopt;
    }
    float width = designAspect / screenAspect;
    return engine::Rect::FromSize({(1 - width) * 0.5f, 0}, {width, 1});
}

void AdjustAspect(engine::Camera& camera, glm::vec2 desiredAspect, bool includeStackCameras, bool forceAdjust) {
    // Negative sizes become zero here, so the check below rejects them too.
    desiredAspect = glm::max(desiredAspect, glm::vec2{0});
    // A design with no width or no height has no aspect: fitting it would shrink the view to nothing.
    if (desiredAspect.x == 0 || desiredAspect.y == 0)
        throw std::invalid_argument("屏幕设计宽高比为 0！");
    auto viewport = FitViewport(GetGameViewAspect(), desiredAspect.x / desiredAspect.y, forceAdjust);
    if (!viewport)
        return;
    camera.viewport = *viewport;
    if (includeStackCameras)
        for (const auto& stacked : camera.stack)
            if (auto* other = stacked.Get())
                other->viewport = *viewport;
}

} // namespace CameraExtension

namespace Utils {

std::vector<std::uint8_t> Snapshoot(engine::Camera& mainCamera) {
    auto* loop = engine::GameLoop::Current();
    if (!loop)
        return {};
    return Snapshoot(mainCamera, loop->GetRenderer(), loop->GetScreen().Canvases());
}

std::vector<std::uint8_t> Snapshoot(engine::Camera& mainCamera, engine::Renderer& renderer,
                                    engine::CanvasDrawer& canvases) {
    // Puts the culling mask back on every way out, an exception while drawing or encoding
    // included. It has to take its copy before the mask is widened.
    struct Restore {
        engine::Camera& camera;
        std::uint32_t mask;
        ~Restore() { camera.cullingMask = mask; }
    } restore{mainCamera, mainCamera.cullingMask};
    mainCamera.cullingMask = ~0u;
    engine::RenderTexture target({256, 144});
    canvases.RenderCamera(renderer, mainCamera, target);
    return engine::EncodePng(target.ReadPixels());
}

} // namespace Utils
