#pragma once

#include "engine/scene/Component.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace engine {

/// Where an object is in 2D, relative to its parent: y up, rotation in degrees counter-clockwise. Every object has
/// one, first among its components; a component derived from it (such as a rectangle transform) replaces it.
class Transform : public Component {
public:
    glm::vec2 localPosition{0, 0};
    glm::vec2 localScale{1, 1};
    float localRotation = 0;
    /// The third dimension, which the flat drawing leaves out: the depth along the view axis (a camera at rest looks
    /// towards +z), its scale, and the turn in degrees about the vertical axis. Depths go through the parents' depth
    /// scales; turns about the vertical axis add up along the parents, as turns about the view axis do.
    float localZ = 0;
    float localScaleZ = 1;
    float localYaw = 0;

    /// From this object's space into its parent's.
    virtual glm::mat3 LocalMatrix() const;
    /// From this object's space into the world's.
    glm::mat3 WorldMatrix() const;

    glm::vec2 Position() const;
    void SetPosition(glm::vec2 world);
    /// The turn about the view axis in the world: the local rotations added up.
    float Rotation() const;
    void SetRotation(float world);
    float PositionZ() const;
    /// Leaves the depth as it is under a parent whose depth is scaled to nothing.
    void SetPositionZ(float world);
    float Yaw() const;
    void SetYaw(float world);
    glm::vec2 TransformPoint(glm::vec2 local) const;
    glm::vec2 InverseTransformPoint(glm::vec2 world) const;

    Transform* Parent() const;
};

} // namespace engine
