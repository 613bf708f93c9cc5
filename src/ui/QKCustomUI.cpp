#include "ui/QKCustomUI.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

#include <chrono>

using namespace std::chrono_literals;

VRELLIN_COMPONENT(QKCustomUI) {
    VRELLIN_FIELD(fadeTime);
    VRELLIN_METHOD(Show);
    VRELLIN_METHOD(Hide);
}

void QKCustomUI::Awake() {
    // A panel starts hidden until someone shows it.
    auto& group = Group();
    if (!visible) {
        group.alpha = 0;
        group.interactable = false;
        group.blocksRaycasts = false;
    }
}

engine::CanvasGroup& QKCustomUI::Group() {
    if (!canvasGroup) {
        auto* group = GetComponent<engine::CanvasGroup>();
        canvasGroup = group ? group : &GetGameObject().AddComponent<engine::CanvasGroup>();
    }
    return *canvasGroup;
}

void QKCustomUI::Show() {
    ChangeVisibility(true).Forget();
}

void QKCustomUI::Hide() {
    ChangeVisibility(false).Forget();
}

engine::Task<> QKCustomUI::ChangeVisibility(bool show, std::optional<float> duration, engine::CancellationToken token) {
    const float seconds = duration.value_or(fadeTime);
    auto& group = Group();
    if (std::exchange(visible, show) != show)
        HandleVisibilityChanged(show);
    if (show)
        GetGameObject().SetActive(true);
    group.interactable = show;
    group.blocksRaycasts = show;
    fade.Kill();
    if (seconds <= 0) {
        group.alpha = show ? 1.0f : 0.0f;
    } else {
        fade = engine::Tweens::To(group, &engine::CanvasGroup::alpha, show ? 1.0f : 0.0f, engine::Seconds(seconds));
        auto registration = token.Register([tween = fade]() mutable { tween.Complete(); });
        co_await fade;
    }
    // A hidden panel leaves the tree, so nothing behind it mistakes it for a visible one.
    if (!show && !visible)
        GetGameObject().SetActive(false);
}

engine::Task<std::string> QKCustomUI::WaitForInteraction() {
    interactResult.reset();
    while (!interactResult)
        co_await engine::NextFrame();
    co_return *interactResult;
}
