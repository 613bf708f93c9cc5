/*
 * Works out a rectangle's size, matrix and corners from its anchors, pivot and size each time they
 * are asked for, keeping no result. Size and LocalRect depend on the parent's rectangle, which
 * asks its own parent in turn, so a query climbs until it meets a canvas at the top, an object
 * without a parent or a plain transform. The canvas size is one value shared by the whole tree,
 * and a change to it shows at the next query.
 */
#include "engine/widgets/RectTransform.h"

#include "engine/assets/FieldReaders.h"
#include "engine/host/DesignFit.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Canvas.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <map>

namespace engine {

std::optional<Anchors> Anchors::FromName(std::string_view name) {
    // Fractions grow rightwards and upwards, so top is y = 1. The stretchTop entry spans the
    // parent's width but has equal y values, which leaves the height to `sizeDelta`.
    static const std::map<std::string_view, Anchors> named{{"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}},
                                                           {"top", {{0.5f, 1}, {0.5f, 1}}},
                                                           {"bottom", {{0.5f, 0}, {0.5f, 0}}},
                                                           {"left", {{0, 0.5f}, {0, 0.5f}}},
                                                           {"right", {{1, 0.5f}, {1, 0.5f}}},
                                                           {"topLeft", {{0, 1}, {0, 1}}},
                                                           {"topRight", {{1, 1}, {1, 1}}},
                                                           {"bottomLeft", {{0, 0}, {0, 0}}},
                                                           {"bottomRight", {{1, 0}, {1, 0}}},
                                                           {"stretch", {{0, 0}, {1, 1}}},
                                                           {"stretchTop", {{0, 1}, {1, 1}}},
                                                           {"stretchBottom", {{0, 0}, {1, 0}}},
                                                           {"stretchMiddle", {{0, 0.5f}, {1, 0.5f}}},
                                                           {"stretchLeft", {{0, 0}, {0, 1}}},
                                                           {"stretchRight", {{1, 0}, {1, 1}}},
                                                           {"stretchCenter", {{0.5f, 0}, {0.5f, 1}}}};
    auto found = named.find(name);
    if (found == named.end())
        return std::nullopt;
    return found->second;
}

/// A preset name, "x,y" for a point, or "minX,minY,maxX,maxY".
template <>
struct FieldReader<Anchors> {
    static void Read(std::string_view text, Anchors& value, FieldContext&) {
        // Names are tried first, then the number of commas decides: "0.5,1" is a point and
        // "0,0,1,1" gives both corners. Anything else throws.
        if (auto named = Anchors::FromName(detail::Trim(text))) {
            value = *named;
            return;
        }
        auto commas = std::ranges::count(text, ',');
        if (commas == 1) {
            glm::vec2 point;
            detail::ReadFloats(text, &point[0], 2);
            value = {point, point};
        } else if (commas == 3) {
            glm::vec4 corners;
            detail::ReadFloats(text, &corners[0], 4);
            value = {{corners.x, corners.y}, {corners.z, corners.w}};
        } else
            throw AssetError(
                fmt::format("'{}' is no anchor: a name such as center or stretch, x,y or four numbers", text));
    }
};

VRELLIN_COMPONENT(RectTransform) {
    VRELLIN_INHERIT(Transform);
    // Assets call this field anchor and the one below size, unlike the members they fill.
    type.Field("anchor", &RectTransform::anchors);
    VRELLIN_FIELD(pivot);
    type.Field("size", &RectTransform::sizeDelta);
}

namespace {

glm::vec2 canvasSize = DesignFit::designSize;

} // namespace

glm::vec2 RectTransform::CanvasSize() {
    return canvasSize;
}

void RectTransform::SetCanvasSize(glm::vec2 size) {
    canvasSize = size;
}

// Without a parent the area runs from (0, 0) to the canvas size. Below a plain transform it is
// empty, so anchors add nothing and the size is `sizeDelta` alone.
Rect RectTransform::parentRect() const {
    auto* parent = GetGameObject().Parent();
    if (!parent)
        return {{0, 0}, canvasSize};
    if (auto* rect = ComponentAs<const RectTransform>(&parent->GetTransform()))
        return rect->LocalRect();
    // Below a plain transform a rectangle hangs on its parent's origin.
    return {};
}

// Both conditions matter: a canvas nested under another object is sized by its fields like any
// other rectangle.
bool RectTransform::coversCanvas() const {
    return !GetGameObject().Parent() && FirstComponentOf<Canvas>(GetGameObject());
}

glm::vec2 RectTransform::Size() const {
    if (coversCanvas())
        return canvasSize;
    // Under an 800 × 600 parent, anchors from (0, 0) to (1, 1) with a `sizeDelta` of (-20, -20)
    // give 780 × 580. Equal anchors cancel the parent's part.
    return parentRect().Size() * (anchors.max - anchors.min) + sizeDelta;
}

void RectTransform::SetSize(glm::vec2 size) {
    // Solves the sum in Size for `sizeDelta`, against the parent's size at this moment; stretched
    // rectangles still follow later changes of the parent.
    sizeDelta = size - parentRect().Size() * (anchors.max - anchors.min);
}

Rect RectTransform::LocalRect() const {
    glm::vec2 size = Size();
    glm::vec2 center = coversCanvas() ? glm::vec2{0.5f} : pivot;
    // The pivot is the origin of this space: a pivot of (0.5, 1) and a size of 100 × 40 give (-50,
    // -40) to (50, 0).
    return {-center * size, (glm::vec2{1} - center) * size};
}

glm::mat3 RectTransform::LocalMatrix() const {
    // LocalRect is centred for such a canvas, so moving it by half its size makes it cover (0, 0)
    // to the canvas size.
    if (coversCanvas())
        return glm::mat3(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(canvasSize / 2.0f, 1));
    Rect parent = parentRect();
    glm::vec2 anchorMin = parent.min + anchors.min * parent.Size();
    glm::vec2 anchorMax = parent.min + anchors.max * parent.Size();
    // The pivot also picks the point between the anchors: with anchors at x = 100 and 300, a pivot
    // of 0.25 measures from x = 150.
    glm::vec2 reference = anchorMin + (anchorMax - anchorMin) * pivot;
    glm::mat3 matrix = Transform::LocalMatrix();
    // Only the translation is replaced, since `localPosition` counts from the anchor point; the
    // other columns stay as Transform built them.
    matrix[2] = glm::vec3(reference + localPosition, 1);
    return matrix;
}

std::array<glm::vec2, 4> RectTransform::WorldCorners() const {
    Rect local = LocalRect();
    glm::mat3 world = WorldMatrix();
    auto at = [&](glm::vec2 point) { return glm::vec2(world * glm::vec3(point, 1)); };
    return {at(local.min), at({local.min.x, local.max.y}), at(local.max), at({local.max.x, local.min.y})};
}

Rect RectTransform::WorldBounds() const {
    auto corners = WorldCorners();
    // Starts from a real corner, as a zero box would stretch the bounds to the world's origin.
    Rect bounds{corners[0], corners[0]};
    for (auto corner : corners) {
        bounds.min = glm::min(bounds.min, corner);
        bounds.max = glm::max(bounds.max, corner);
    }
    return bounds;
}

bool RectTransform::ContainsWorldPoint(glm::vec2 world) const {
    // Testing in local space follows the outline of a turned rectangle, where WorldBounds would
    // also take in the empty corners around it.
    glm::vec2 local = glm::vec2(glm::inverse(WorldMatrix()) * glm::vec3(world, 1));
    return LocalRect().Contains(local);
}

} // namespace engine
