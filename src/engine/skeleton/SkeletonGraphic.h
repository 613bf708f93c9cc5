#pragma once

#include "engine/skeleton/SkeletonSource.h"
#include "engine/widgets/Graphic.h"

namespace engine {

/// A skeleton drawn as a widget, its origin at the rectangle's pivot. Its colour tints the whole skeleton.
class SkeletonGraphic : public Graphic, public SkeletonSource {
public:
    /// Design units per skeleton unit.
    float scale = 1;
    /// Keeps the last pose while the game is paused, or when code drives the time with `Step`.
    bool freeze = false;

    /// Left off the screen, for a drawer that shows the skeleton in a picture of its own; it still moves.
    bool offscreen = false;

    /// Moves the animations on by `seconds` of the skeleton's own time, as a frame does.
    void Step(float seconds) { Advance(seconds); }
    /// Draws the pose in the current pass, skeleton units through `place`, tinted by the graphic's colour.
    void DrawPose(Renderer& renderer, const glm::mat3& place);

    void Update() override;
    void Draw(GraphicDrawContext& context) override;
};

/// A skeleton in the scene, posed each frame. Whatever owns a picture of it, such as an actor's render texture,
/// draws it with `Draw`.
class SkeletonAnimation : public Component, public SkeletonSource {
public:
    bool freeze = false;

    void Step(float seconds) { Advance(seconds); }
    /// Draws the skeleton in the current pass: skeleton units through `place`, then the object's own transform.
    void Draw(Renderer& renderer, const glm::mat3& place = glm::mat3(1), glm::vec4 tint = glm::vec4(1));

    void Update() override;
};

} // namespace engine
