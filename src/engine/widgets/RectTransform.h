#pragma once

#include "engine/render/Rect.h"
#include "engine/scene/Transform.h"

#include <array>
#include <string_view>

namespace engine {

/// Where a rectangle's edges hang on its parent's rectangle, as fractions of it (0 left or bottom, 1 right or top).
/// Equal corners pin a point; different ones stretch the rectangle with its parent.
struct Anchors {
    glm::vec2 min{0.5f, 0.5f};
    glm::vec2 max{0.5f, 0.5f};

    /// "center", "top", "bottomLeft", "stretch", "stretchTop" and the like; absent for other names.
    static std::optional<Anchors> FromName(std::string_view name);
    friend bool operator==(const Anchors&, const Anchors&) = default;
};

/// A widget's rectangle. `localPosition` is the offset of the pivot from the point the anchors pick on the parent's
/// rectangle; the size is `sizeDelta` plus the stretch of the anchors. A rectangle with no rectangle above it hangs
/// on the canvas area, which covers the window in design units; a canvas at the top covers all of it.
class RectTransform : public Transform {
public:
    Anchors anchors;
    /// The point of the rectangle that its position places and it turns around, as a fraction of it.
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100, 100};

    glm::mat3 LocalMatrix() const override;

    /// In its own space, around the pivot.
    Rect LocalRect() const;
    glm::vec2 Size() const;
    /// Keeps the anchors and changes `sizeDelta`.
    void SetSize(glm::vec2 size);
    void SetAnchors(const Anchors& value) { anchors = value; }
    /// Corners in the world: lower left, upper left, upper right, lower right.
    std::array<glm::vec2, 4> WorldCorners() const;
    /// The axis-aligned box around the corners.
    Rect WorldBounds() const;
    bool ContainsWorldPoint(glm::vec2 world) const;

    /// The canvas in design units: 1920 × 1080 or larger along one axis, as the window's shape asks.
    static glm::vec2 CanvasSize();
    static void SetCanvasSize(glm::vec2 size);

private:
    /// The parent's rectangle in the parent's space.
    Rect parentRect() const;
    /// A canvas at the top of the tree covers the whole canvas area, whatever its fields say.
    bool coversCanvas() const;
};

} // namespace engine
