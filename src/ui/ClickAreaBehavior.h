#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Graphic.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

/// A flat hit shape in the space of its object's rectangle, around the pivot.
class Collider2D : public engine::Component {
public:
    virtual bool OverlapPoint(glm::vec2 local) const = 0;
};

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 offset{0, 0};
    glm::vec2 size{1, 1};

    bool OverlapPoint(glm::vec2 local) const override;
};

/// A polygon given by its corners in order, either way round.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<glm::vec2> points;

    bool OverlapPoint(glm::vec2 local) const override;
};

/// An invisible tap target whose hit area is the collider beside it: a box that follows the rectangle unless another
/// shape was drawn for it.
class ClickAreaBehavior : public engine::Graphic {
public:
    /// A designer's note.
    std::string Description;

    /// Keeps the collider it has, else takes the one on its object, else adds a box.
    void AddCollider();
    /// A box collider (and only a box) takes the rectangle's size and centre.
    void recalculateColliderSize();
    bool IsRaycastLocationValid(glm::vec2 world) const override;

    Collider2D* Collider() const { return pcollider.Get(); }

    void Awake() override;
    void LateUpdate() override;
    void Draw(engine::GraphicDrawContext&) override {}

private:
    engine::Handle<Collider2D> pcollider;
    glm::vec2 sizedFor{-1, -1};
};
