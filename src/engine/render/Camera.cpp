#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 OrthographicCamera::ViewProjection() const {
    auto visible = Visible();
    return glm::ortho(visible.min.x, visible.max.x, visible.min.y, visible.max.y, -1.0f, 1.0f);
}

glm::vec2 OrthographicCamera::ScreenToWorld(glm::vec2 pixel, glm::ivec2 viewport) const {
    return Visible().min + pixel / glm::vec2{viewport} * size;
}

glm::vec2 OrthographicCamera::WorldToScreen(glm::vec2 world, glm::ivec2 viewport) const {
    return (world - Visible().min) / size * glm::vec2{viewport};
}

} // namespace engine
