#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Shows the widgets below its object only inside its rectangle, as a scroll view needs. Turned rectangles clip
/// to their upright bounds.
class Mask : public Component {
public:
    /// Whether the object's own graphic is drawn, or only used to clip.
    bool showMaskGraphic = true;
};

} // namespace engine
