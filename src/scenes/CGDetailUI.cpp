/*
 * Runs a picture's scaling alongside the panel's own fade, with input blocked until the fade has
 * ended. Closing goes through the same path and then switches the object off.
 */
#include "scenes/CGDetailUI.h"

#include "ui/InputBlocker.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

#include <cmath>

namespace {

float OutQuint(float t) {
    // Fast at first, then settling: half-way through, 1 - 0.5^5 is already about 0.97.
    return 1 - std::pow(1 - t, 5.0f);
}

} // namespace

VRELLIN_COMPONENT(CGDetailUI) {
    VRELLIN_FIELD(submitBtn);
    VRELLIN_FIELD(currentActor);
}

void CGDetailUI::Awake() {
    if (submitBtn)
        submitBtn->onClick.Listen([this] { HideUI().Forget(); }, this).Keep();
}

engine::Task<> CGDetailUI::ChangeVisibility(bool visible, std::optional<float> duration,
                                            engine::CancellationToken token) {
    InputBlocker block;
    const float seconds = duration.value_or(0.5f);
    if (auto* actor = currentActor.Get()) {
        // A show that interrupts a hide, or the reverse, would otherwise leave two tweens pulling
        // at one scale.
        engine::Tweens::KillLinked(*actor);
        if (visible) {
            actor->localScale = {0.5f, 0.5f};
            engine::Tweens::Scale(*actor, {1, 1}, engine::Seconds(seconds)).SetEase(OutQuint).SetLink(*actor);
        } else {
            engine::Tweens::Scale(*actor, {0, 0}, engine::Seconds(seconds))
                .SetEase(engine::Ease::OutSine)
                .SetLink(*actor);
        }
    }
    co_await novel::CustomPanel::ChangeVisibility(visible, seconds, token);
}

engine::Task<> CGDetailUI::HideUI() {
    // The fade must finish before the object goes inactive; dropping the actor afterwards keeps
    // the next show from animating an old picture.
    co_await ChangeVisibility(false, 0.5f);
    GetGameObject().SetActive(false);
    currentActor.Reset();
}
