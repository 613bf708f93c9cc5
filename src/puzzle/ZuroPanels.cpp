#include "puzzle/ZuroPanels.h"

#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"

void ShowAnimatedMark(engine::GameObject& mark, bool shown) {
    mark.SetActive(shown);
    if (!shown)
        return;
    if (auto* skeleton = mark.GetComponentInChildren<engine::SkeletonGraphic>(); skeleton && skeleton->HasSkeleton())
        skeleton->State().SetAnimation(0, skeleton->animation, skeleton->loop);
}
