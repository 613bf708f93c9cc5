/*
 * Finds the skeleton and canvas components on the controller's own object, and lets the picture
 * report its drawing count before it draws.
 */
#include "novel/actors/SkeletalController.h"

#include "engine/assets/Reflection.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/DrawList.h"
#include "engine/widgets/Graphic.h"

namespace novel {

VRELLIN_COMPONENT(ActorPicture) {
    VRELLIN_INHERIT(engine::RawImage);
}

VRELLIN_COMPONENT(RenderCanvas) {
    VRELLIN_FIELD(size);
    VRELLIN_FIELD(offset);
}

engine::SkeletonAnimation* SkeletalController::SkeletonRenderer() const {
    return GetComponent<engine::SkeletonAnimation>();
}

RenderCanvas* SkeletalController::Canvas() const {
    return GetComponent<RenderCanvas>();
}

void ActorPicture::Draw(engine::GraphicDrawContext& context) {
    // The count grows with each MarkDrawn, so the noted value differs after a redraw although the
    // texture object is the same.
    context.list.Note(drawings);
    RawImage::Draw(context);
}

} // namespace novel
