/*
 * Turns local placement into world placement and back by walking up the parent chain on each call;
 * nothing is cached, so a change to a parent shows at once. Points go through 2D matrices, while
 * rotation, yaw and depth are worked out separately. The world setters store only local values,
 * solved against the parents as they stand at that moment.
 */
#include "engine/scene/Transform.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

VRELLIN_COMPONENT(Transform) {
    type.Field("position", &Transform::localPosition);
    type.Field("scale", &Transform::localScale);
    type.Field("rotation", &Transform::localRotation);
    type.Field("z", &Transform::localZ);
}

glm::mat3 Transform::LocalMatrix() const {
    float radians = glm::radians(localRotation);
    float cos = std::cos(radians);
    float sin = std::sin(radians);
    // Columns: scaled and rotated x and y axes, then the translation.
    return glm::mat3(glm::vec3(cos * localScale.x, sin * localScale.x, 0),
                     glm::vec3(-sin * localScale.y, cos * localScale.y, 0), glm::vec3(localPosition, 1));
}

// The parent's matrix stands on the left because the local one must act on a point first.
glm::mat3 Transform::WorldMatrix() const {
    auto* parent = Parent();
    return parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec2 Transform::Position() const {
    return TransformPoint({0, 0});
}

// Inverts the parent's world matrix, which therefore must not be flattened by a zero scale.
void Transform::SetPosition(glm::vec2 world) {
    auto* parent = Parent();
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

namespace {

/// Adds up `local` from the transform to the root.
float sumToRoot(const Transform& transform, float Transform::* local) {
    float sum = 0;
    for (const auto* each = &transform; each; each = each->Parent())
        sum += each->*local;
    return sum;
}

float worldScaleZ(const Transform& transform) {
    float scale = 1;
    for (const auto* each = &transform; each; each = each->Parent())
        scale *= each->localScaleZ;
    return scale;
}

} // namespace

float Transform::Rotation() const {
    return sumToRoot(*this, &Transform::localRotation);
}

// Adds only the difference, so the parents' share stays out of the local value: under a parent at
// 30 with 10 here, asking for 90 adds 50 and stores 60.
void Transform::SetRotation(float world) {
    localRotation += world - Rotation();
}

float Transform::PositionZ() const {
    auto* parent = Parent();
    return parent ? parent->PositionZ() + worldScaleZ(*parent) * localZ : localZ;
}

// Undoes `PositionZ`: with the parent at depth 5 and a depth scale of 2, a world depth of 11
// stores 3.
void Transform::SetPositionZ(float world) {
    auto* parent = Parent();
    if (!parent) {
        localZ = world;
        return;
    }
    if (float scale = worldScaleZ(*parent); scale != 0)
        localZ = (world - parent->PositionZ()) / scale;
}

float Transform::Yaw() const {
    return sumToRoot(*this, &Transform::localYaw);
}

void Transform::SetYaw(float world) {
    localYaw += world - Yaw();
}

glm::vec2 Transform::TransformPoint(glm::vec2 local) const {
    return glm::vec2(WorldMatrix() * glm::vec3(local, 1));
}

glm::vec2 Transform::InverseTransformPoint(glm::vec2 world) const {
    return glm::vec2(glm::inverse(WorldMatrix()) * glm::vec3(world, 1));
}

Transform* Transform::Parent() const {
    auto* parent = GetGameObject().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

} // namespace engine
