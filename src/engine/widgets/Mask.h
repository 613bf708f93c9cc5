#pragma once

#include "engine/assets/FieldReaders.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace engine {

enum class MaskShape { Rectangle, Graphic };

/// Shows the widgets below its object only inside its shape, and lets presses reach them only there. A rectangle
/// mask clips to its rectangle, as a scroll view needs; turned rectangles clip to their upright bounds. A graphic
/// mask clips to where its object's graphic is at least half opaque, whatever the graphic's tint: a round portrait,
/// a turned card. Masks nest, each cutting the one above it.
class Mask : public Component {
public:
    MaskShape shape = MaskShape::Rectangle;
    /// Whether the object's own graphic is drawn, or only used to clip.
    bool showMaskGraphic = true;

    /// Whether a point of the canvas lies inside the shape.
    bool Covers(glm::vec2 world) const;
};

template <>
struct EnumNames<MaskShape> {
    static constexpr std::pair<std::string_view, MaskShape> values[] = {{"rectangle", MaskShape::Rectangle},
                                                                        {"graphic", MaskShape::Graphic}};
};

} // namespace engine
