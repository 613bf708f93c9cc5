#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Rect.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class CanvasDrawer;
class Renderer;
} // namespace engine

namespace CameraExtension {

/// The widest screen, width over height, that shows the picture without bars at its sides.
inline constexpr float MaxAspect = 2.18f;

/// The window's width over its height in pixels; the design's 16:9 while there is no window.
float GetGameViewAspect();
/// The camera's viewport in pixels of the window.
glm::vec2 GetAdjustedScreenSize(const engine::Camera& camera);

/// The viewport that fits a picture of `designAspect` on a screen of `screenAspect`: a narrower screen gets bars
/// above and below; a wider one keeps the whole screen up to `MaxAspect` and bars at the sides beyond, or, when
/// forced, bars at the sides from the design aspect on. None when a screen at least as wide as the design and not
/// past `MaxAspect` keeps the viewport it has.
std::optional<engine::Rect> FitViewport(float screenAspect, float designAspect, bool forceAdjust);

/// Fits the camera's viewport to a design of `desiredAspect` (width, height) on the window, and with
/// `includeStackCameras` every camera of its stack the same. Throws `std::invalid_argument` for a design of no
/// size, before touching any camera.
void AdjustAspect(engine::Camera& camera, glm::vec2 desiredAspect, bool includeStackCameras, bool forceAdjust = false);

} // namespace CameraExtension

namespace Utils {

/// A 256 × 144 picture of what `mainCamera` films, every layer included for this once, as PNG bytes; empty outside
/// a game loop.
std::vector<std::uint8_t> Snapshoot(engine::Camera& mainCamera);
std::vector<std::uint8_t> Snapshoot(engine::Camera& mainCamera, engine::Renderer& renderer,
                                    engine::CanvasDrawer& canvases);

} // namespace Utils
