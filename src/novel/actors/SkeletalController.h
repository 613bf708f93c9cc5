#pragma once

#include "engine/scene/Component.h"
#include "engine/widgets/Image.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace engine {
class SkeletonAnimation;
}

namespace novel {

/// The part of a skeletal template that its actor's picture shows, in skeleton units: `size` wide and high, standing
/// on the skeleton's origin and moved by `offset`.
class RenderCanvas : public engine::Component {
public:
    glm::vec2 size{600, 800};
    glm::vec2 offset{0, 0};
};

/// A controller that lets the engine switch its mouth's voice-driven movement on and off.
class ILipSyncReceiver {
public:
    virtual ~ILipSyncReceiver() = default;
    virtual void AllowLipSync(bool active) = 0;
};

/// The component on the root of a skeletal actor's template: it takes the actor's appearance changes and applies them
/// to the skeleton beside it, inside the render canvas beside it.
class SkeletalController : public engine::Component {
public:
    /// The actor id, compared with message authors and broadcast senders.
    std::string authorId;

    virtual void Initialize(std::string id) { authorId = std::move(id); }
    /// Applies `appearance` at once; absent changes nothing.
    virtual void ChangeAppearance(const std::optional<std::string>& appearance) = 0;

    /// Null when the template lacks one.
    engine::SkeletonAnimation* SkeletonRenderer() const;
    RenderCanvas* Canvas() const;
};

/// The picture of a skeletal actor: the render texture its drawer fills each frame. The texture is redrawn in place,
/// so the picture tells the window that each drawing is new.
class ActorPicture : public engine::RawImage {
public:
    /// Called once a new drawing is in the texture.
    void MarkDrawn() { ++drawings; }
    void Draw(engine::GraphicDrawContext& context) override;

private:
    std::size_t drawings = 0;
};

} // namespace novel
