#pragma once

namespace engine {

/// A component with a natural size, such as a label or a picture. Layouts ask again whenever anything in the scene
/// has changed, so a costly answer should be cached.
class ILayoutContent {
public:
    virtual ~ILayoutContent() = default;

    /// The width it takes when nothing constrains it.
    virtual float PreferredWidth() = 0;
    /// The height it takes at the given width.
    virtual float PreferredHeight(float width) = 0;
};

} // namespace engine
