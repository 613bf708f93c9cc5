/*
 * Connects the shared skeleton source to two kinds of component, a widget and a scene object, and
 * registers their fields. Both advance the animation in `Update` unless frozen, then draw through
 * `Emit`, differing in the matrix, the tint and where the quads go. Drawing moves no time.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/async/Scheduler.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace engine {

// Both components use this list, so each class must have every member named here, including
// `freeze`, which each declares for itself.
#define VRELLIN_SKELETON_SOURCE_FIELDS                                                                                 \
    VRELLIN_FIELD(skeleton);                                                                                           \
    VRELLIN_FIELD(skin);                                                                                               \
    VRELLIN_FIELD(animation);                                                                                          \
    VRELLIN_FIELD(loop);                                                                                               \
    VRELLIN_FIELD(timeScale);                                                                                          \
    VRELLIN_FIELD(onEvent);                                                                                            \
    VRELLIN_FIELD(freeze)

VRELLIN_COMPONENT(SkeletonGraphic) {
    VRELLIN_INHERIT(Graphic);
    VRELLIN_SKELETON_SOURCE_FIELDS;
    VRELLIN_FIELD(scale);
    VRELLIN_FIELD(offscreen);
}

VRELLIN_COMPONENT(SkeletonAnimation) {
    VRELLIN_SKELETON_SOURCE_FIELDS;
}

void SkeletonGraphic::Update() {
    if (!freeze)
        Advance(Time::Delta());
}

void SkeletonGraphic::Draw(GraphicDrawContext& context) {
    if (offscreen)
        return;
    // `mat3(scale)` fills the whole diagonal; resetting the last entry keeps the matrix affine. A
    // scale of 2 gives the diagonal 2, 2, 1.
    glm::mat3 place(scale);
    place[2][2] = 1;
    Emit(place, color.ToVec4() * glm::vec4(1, 1, 1, context.alpha),
         [&](const std::shared_ptr<Texture>& texture, Quads& quads) { Submit(context, texture, quads); });
}

// Uses neither `scale` nor `offscreen`, nor a context's alpha: the caller's matrix decides the
// size.
void SkeletonGraphic::DrawPose(Renderer& renderer, const glm::mat3& place) {
    Emit(place, color.ToVec4(),
         [&](const std::shared_ptr<Texture>& texture, Quads& quads) { renderer.Draw(texture, nullptr, quads); });
}

void SkeletonAnimation::Update() {
    if (!freeze)
        Advance(Time::Delta());
}

void SkeletonAnimation::Draw(Renderer& renderer, const glm::mat3& place, glm::vec4 tint) {
    // The right-hand matrix acts first, so `place` works in skeleton units before the object's
    // transform.
    glm::mat3 world = GetTransform().WorldMatrix() * place;
    Emit(world, tint,
         [&](const std::shared_ptr<Texture>& texture, Quads& quads) { renderer.Draw(texture, nullptr, quads); });
}

} // namespace engine
