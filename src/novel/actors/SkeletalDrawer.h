#pragma once

#include "novel/actors/SkeletalController.h"

#include "engine/scene/Handle.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine {
class Renderer;
class RenderTexture;
} // namespace engine

namespace novel {

/// Draws a skeletal template's render canvas into a texture of its own, which the actor's picture shows, or into a
/// texture it is given, which a panel shows.
class SkeletalDrawer {
public:
    /// The picture shows the texture from the first drawing on. With a `target` the canvas is drawn over the whole
    /// of that texture instead, and the picture is left alone.
    SkeletalDrawer(SkeletalController& controller, ActorPicture& picture,
                   std::shared_ptr<engine::RenderTexture> target = nullptr);
    ~SkeletalDrawer();
    SkeletalDrawer(const SkeletalDrawer&) = delete;
    SkeletalDrawer& operator=(const SkeletalDrawer&) = delete;

    /// Draws the skeleton as it stands now. A disabled skeleton keeps the last drawing. Needs a current context.
    void DrawTo(engine::Renderer& renderer, float pixelsPerUnit);
    /// Wipes what was drawn; the next drawing brings it back.
    void Clear();
    /// Null before the first drawing, unless a target was given.
    engine::RenderTexture* Texture() const { return texture.get(); }

    /// The texture's pixels for a canvas of `size` units: rounded to the nearest, halves to the even neighbour.
    static glm::ivec2 TextureSize(glm::vec2 size, float pixelsPerUnit);

private:
    engine::Handle<SkeletalController> controller;
    engine::Handle<ActorPicture> picture;
    std::shared_ptr<engine::RenderTexture> texture;
    bool given = false;
};

} // namespace novel
