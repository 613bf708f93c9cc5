/*
 * Fades a panel over its own default time and lets a coroutine wait for the panel's answer by
 * checking the stored result once a frame.
 */
#include "ui/QKCustomUI.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

VRELLIN_COMPONENT(QKCustomUI) {
    VRELLIN_INHERIT(novel::CustomPanel);
    VRELLIN_FIELD(fadeTime);
    VRELLIN_METHOD(Show);
    VRELLIN_METHOD(Hide);
}

void QKCustomUI::Awake() {
    // A panel starts hidden until someone shows it.
    if (!Visible()) {
        auto& group = Group();
        group.alpha = 0;
        group.interactable = false;
        group.blocksRaycasts = false;
    }
}

engine::Task<> QKCustomUI::ChangeVisibility(bool show, std::optional<float> duration, engine::CancellationToken token) {
    return novel::CustomPanel::ChangeVisibility(show, duration.value_or(fadeTime), std::move(token));
}

engine::Task<std::string> QKCustomUI::WaitForInteraction() {
    // Dropping the old answer first keeps a new wait from ending at once with the last one.
    interactResult.reset();
    while (!interactResult)
        co_await engine::NextFrame();
    co_return *interactResult;
}
