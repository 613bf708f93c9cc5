#pragma once

#include "engine/assets/Reflection.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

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

/// What a camera wipes before it draws.
enum class CameraClear { Color, DepthOnly, Nothing };

template <>
struct EnumNames<CameraClear> {
    static constexpr std::pair<std::string_view, CameraClear> values[] = {
        {"color", CameraClear::Color}, {"depthOnly", CameraClear::DepthOnly}, {"nothing", CameraClear::Nothing}};
};

/// A camera filming the plane of the canvases. The plane is the world's z = 0 with the canvas's middle at the
/// origin, y up; a camera at rest stands on the negative z axis and looks along +z. Its pose is its own, in three
/// dimensions: the object's flat transform does not move it.
///
/// An enabled camera that is no overlay draws the frame, lowest `depth` first; the overlay cameras of its `stack`
/// then draw over its picture in their order. Each draws only the canvases whose object's layer is in its
/// `cullingMask`. With no camera in the loaded scenes the canvases fill the window as they stand.
class Camera : public Component {
public:
    glm::vec3 position{0, 0, -10};
    /// Euler angles in degrees, turned about z, then x, then y.
    glm::vec3 rotation{0};
    /// A further turn within that pose, in degrees, the same way: how a look controller swings the camera
    /// without moving where it was put.
    glm::vec3 localRotation{0};

    bool orthographic = true;
    /// Half the height the view spans, in world units.
    float orthographicSize = 540;
    /// The vertical angle of view, in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 1;
    float farClipPlane = 10000;

    int depth = 0;
    /// One bit for each layer drawn.
    std::uint32_t cullingMask = ~0u;
    CameraClear clearFlags = CameraClear::Color;
    glm::vec4 backgroundColor{0.09803922f, 0.09803922f, 0.09803922f, 1};
    /// The part of the target drawn into, as fractions from the lower left corner.
    Rect viewport{{0, 0}, {1, 1}};

    /// Draws only as part of a base camera's stack.
    bool overlay = false;
    std::vector<Handle<Camera>> stack;

    /// The layer bit of a mask.
    static constexpr std::uint32_t LayerBit(int layer) { return 1u << static_cast<unsigned>(layer); }
    bool Films(int layer) const { return (cullingMask & LayerBit(layer)) != 0; }

    /// From the world into the clip space of a target of `targetPixels`, this camera's viewport of it.
    glm::mat4 ViewProjection(glm::ivec2 targetPixels) const;
    /// The world point seen at a pixel of the target (from its lower left corner), on the plane z = 0. None when
    /// that ray never meets the plane.
    std::optional<glm::vec2> ScreenToPlane(glm::vec2 pixel, glm::ivec2 targetPixels) const;
    /// The viewport in pixels of a target of that size.
    Rect PixelViewport(glm::ivec2 targetPixels) const;
    /// The way it looks, as a unit vector in the world.
    glm::vec3 Forward() const;

private:
    /// From its own frame, in which it stands at the origin looking along +z, into the world.
    glm::mat4 pose() const;
};

} // namespace engine
