/*
 * Decides whether a pointer position hits a clickable area, using a box or polygon collider on the
 * same object. Awake finds or adds the collider, LateUpdate refits a box when the rectangle's size
 * changes, and the raycast test converts the world point to local space before asking the
 * collider.
 */
#include "ui/ClickAreaBehavior.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

#include <glm/mat3x3.hpp>

VRELLIN_COMPONENT(BoxCollider2D) {
    VRELLIN_FIELD(offset);
    VRELLIN_FIELD(size);
}

VRELLIN_COMPONENT(PolygonCollider2D) {
    VRELLIN_FIELD(points);
}

VRELLIN_COMPONENT(ClickAreaBehavior) {
    VRELLIN_INHERIT(engine::Graphic);
    VRELLIN_FIELD(Description);
}

bool BoxCollider2D::OverlapPoint(glm::vec2 local) const {
    const glm::vec2 from = offset - size * 0.5f;
    const glm::vec2 to = offset + size * 0.5f;
    return local.x >= from.x && local.x <= to.x && local.y >= from.y && local.y <= to.y;
}

// Counts the edges a ray to the right crosses.
bool PolygonCollider2D::OverlapPoint(glm::vec2 local) const {
    bool inside = false;
    // `j` trails `i` and starts at the last point, so the closing edge is counted. With no points
    // the loop never runs and the result is false.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const glm::vec2 a = points[i];
        const glm::vec2 b = points[j];
        // The first test rejects horizontal edges, which keeps the division from having a zero
        // divisor.
        if ((a.y > local.y) != (b.y > local.y) && local.x < (b.x - a.x) * (local.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

void ClickAreaBehavior::Awake() {
    AddCollider();
}

void ClickAreaBehavior::AddCollider() {
    if (!pcollider)
        pcollider = GetComponent<Collider2D>();
    // A collider already present, such as a polygon, is kept; the box is only the fallback.
    if (!pcollider)
        pcollider = &GetGameObject().AddComponent<BoxCollider2D>();
    recalculateColliderSize();
}

void ClickAreaBehavior::LateUpdate() {
    if (Rect().Size() != sizedFor)
        recalculateColliderSize();
}

void ClickAreaBehavior::recalculateColliderSize() {
    const auto& rect = Rect();
    sizedFor = rect.Size();
    if (auto* box = dynamic_cast<BoxCollider2D*>(pcollider.Get())) {
        // The offset is the rectangle's centre as seen from its pivot: pivot (0, 0) and size 100 ×
        // 40 give (50, 20). Polygon points are left as they are.
        box->offset = (glm::vec2(0.5f) - rect.pivot) * sizedFor;
        box->size = sizedFor;
    }
}

bool ClickAreaBehavior::IsRaycastLocationValid(glm::vec2 world) const {
    if (!pcollider)
        return false;
    return pcollider->OverlapPoint(Rect().InverseTransformPoint(world));
}
