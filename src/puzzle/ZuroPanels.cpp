/*
 * Restarts a mark's skeleton animation when the mark is shown, and fades a graphic through its
 * alpha alone.
 */
#include "puzzle/ZuroPanels.h"

#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/Graphic.h"

void ShowAnimatedMark(engine::GameObject& mark, bool shown) {
    mark.SetActive(shown);
    if (!shown)
        return;
    if (auto* skeleton = mark.GetComponentInChildren<engine::SkeletonGraphic>(); skeleton && skeleton->HasSkeleton())
        skeleton->State().SetAnimation(0, skeleton->animation, skeleton->loop);
}

engine::Tween FadeGraphic(engine::Graphic& graphic, float alpha, std::chrono::duration<float> duration) {
    engine::Tween fade =
        engine::Tweens::To<float>([&graphic] { return graphic.color.a; }, [&graphic](float a) { graphic.color.a = a; },
                                  alpha, engine::Seconds(duration.count()));
    // The getter and setter hold the graphic by reference, so the tween must not outlive it; the
    // link ties the two lifetimes.
    fade.SetLink(graphic);
    return fade;
}
