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

/// Draws a skeletal template's render canvas into a texture of its own, which the actor's picture shows.
class SkeletalDrawer {
public:
    /// The picture shows the texture from the first drawing on.
    SkeletalDrawer(SkeletalController& controller, ActorPicture& picture);
    ~SkeletalDrawer();
    SkeletalDrawer(const SkeletalDrawer&) = delete;
    SkeletalDrawer& operator=(const SkeletalDrawer&) = delete;

    /// Draws the skeleton as it stands now. A disabled skeleton keeps the last drawing. Needs a current context.
    void DrawTo(engine::Renderer& renderer, float pixelsPerUnit);
    /// Null before the first drawing.
    engine::RenderTexture* Texture() const { return texture.get(); }

    /// The texture's pixels for a canvas of `size` units: rounded to the nearest, halves to the even neighbour.
    static glm::ivec2 TextureSize(glm::vec2 size, float pixelsPerUnit);

private:
    engine::Handle<SkeletalController> controller;
    engine::Handle<ActorPicture> picture;
    std::unique_ptr<engine::RenderTexture> texture;
};

} // namespace novel
