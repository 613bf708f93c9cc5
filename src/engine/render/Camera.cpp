/*
 * Turns camera settings into matrices and maps between pixels and world points. OrthographicCamera
 * works in two dimensions from its visible rectangle; Camera builds a pose in three, and its
 * ViewProjection inverts that pose and adds the projection. ScreenToPlane inverts ViewProjection
 * in turn, so a picked point agrees with what that matrix puts at the pixel.
 */
#include "engine/render/Camera.h"

#include "engine/assets/FieldReaders.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

// Lists the camera's public data fields except localRotation.
VRELLIN_COMPONENT(Camera) {
    VRELLIN_FIELD(position);
    VRELLIN_FIELD(rotation);
    VRELLIN_FIELD(orthographic);
    VRELLIN_FIELD(orthographicSize);
    VRELLIN_FIELD(fieldOfView);
    VRELLIN_FIELD(nearClipPlane);
    VRELLIN_FIELD(farClipPlane);
    VRELLIN_FIELD(depth);
    VRELLIN_FIELD(cullingMask);
    VRELLIN_FIELD(clearFlags);
    VRELLIN_FIELD(backgroundColor);
    VRELLIN_FIELD(viewport);
    VRELLIN_FIELD(overlay);
    VRELLIN_FIELD(stack);
}

glm::mat4 OrthographicCamera::ViewProjection() const {
    auto visible = Visible();
    return glm::ortho(visible.min.x, visible.max.x, visible.min.y, visible.max.y, -1.0f, 1.0f);
}

// The viewport must not be zero in either direction. With the default view and a 960 by 540
// viewport, pixel (480, 270) is halfway and gives (960, 540).
glm::vec2 OrthographicCamera::ScreenToWorld(glm::vec2 pixel, glm::ivec2 viewport) const {
    return Visible().min + pixel / glm::vec2{viewport} * size;
}

glm::vec2 OrthographicCamera::WorldToScreen(glm::vec2 world, glm::ivec2 viewport) const {
    return (world - Visible().min) / size * glm::vec2{viewport};
}

namespace {

// The rightmost matrix acts first, so the product y · x · z turns a point about z, then x, then y.
glm::mat4 turn(glm::vec3 degrees) {
    auto r = glm::radians(degrees);
    glm::mat4 turned = glm::rotate(glm::mat4{1}, r.y, {0, 1, 0});
    turned = glm::rotate(turned, r.x, {1, 0, 0});
    return glm::rotate(turned, r.z, {0, 0, 1});
}

} // namespace

Rect Camera::PixelViewport(glm::ivec2 targetPixels) const {
    auto size = glm::vec2{targetPixels};
    return {viewport.min * size, viewport.max * size};
}

// localRotation stands rightmost, so it turns about the camera's own axes, already swung by
// rotation; neither turn moves the camera from position.
glm::mat4 Camera::pose() const {
    return glm::translate(glm::mat4{1}, position) * turn(rotation) * turn(localRotation);
}

// The fourth component is 0, so the translation drops out and only the turns count.
glm::vec3 Camera::Forward() const {
    return glm::normalize(glm::vec3{pose() * glm::vec4{0, 0, 1, 0}});
}

glm::mat4 Camera::ViewProjection(glm::ivec2 targetPixels) const {
    auto area = PixelViewport(targetPixels).Size();
    // A 1920 by 1080 area with orthographicSize 540 gives a half width of 540 × 16/9 = 960. An
    // area without height takes 1 to avoid dividing by zero.
    float aspect = area.y > 0 ? area.x / area.y : 1.0f;
    // The camera looks along +z; the card's clip space looks along -z, hence the mirrored z.
    glm::mat4 view = glm::scale(glm::mat4{1}, {1, 1, -1}) * glm::inverse(pose());
    glm::mat4 projection = orthographic
                               ? glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                                            orthographicSize, nearClipPlane, farClipPlane)
                               : glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
    return projection * view;
}

std::optional<glm::vec2> Camera::ScreenToPlane(glm::vec2 pixel, glm::ivec2 targetPixels) const {
    auto area = PixelViewport(targetPixels);
    glm::vec2 ndc = (pixel - area.min) / area.Size() * 2.0f - 1.0f;
    glm::mat4 inverse = glm::inverse(ViewProjection(targetPixels));
    auto unproject = [&](float z) {
        glm::vec4 point = inverse * glm::vec4{ndc, z, 1};
        return glm::vec3{point} / point.w;
    };
    glm::vec3 nearPoint = unproject(-1);
    glm::vec3 farPoint = unproject(1);
    glm::vec3 direction = farPoint - nearPoint;
    // Such a ray runs alongside the plane, and the division by its z below would be by almost
    // nothing.
    if (std::abs(direction.z) < 1e-6f)
        return std::nullopt;
    // A near point at z = -9 and a direction of 9999 in z give 9 / 9999. A negative fraction means
    // the plane lies behind the near point; one above 1, beyond the far point, is still accepted.
    float along = -nearPoint.z / direction.z;
    if (along < 0)
        return std::nullopt;
    glm::vec3 hit = nearPoint + direction * along;
    return glm::vec2{hit};
}

} // namespace engine
