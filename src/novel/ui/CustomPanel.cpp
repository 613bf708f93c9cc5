/*
 * Plays the shows and hides of a panel. A change first flips the state and tells the hook and the
 * listeners, then either fades the canvas group or goes to OnChangeVisibility. State and picture
 * therefore differ while a fade runs, so a finishing hide looks at the state again before it turns
 * the object off.
 */
#include "novel/ui/CustomPanel.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/EventSystem.h"

namespace novel {

VRELLIN_COMPONENT(CustomPanel) {
    VRELLIN_FIELD(modalGroup);
    VRELLIN_FIELD(modal);
    VRELLIN_FIELD(visibleOnStart);
    VRELLIN_FIELD(hideInThumbnails);
    VRELLIN_FIELD(focusObject);
}

void CustomPanel::SelectFocusObject() {
    if (auto* focus = FindFocusObject())
        engine::EventSystem::Instance().SetSelected(focus);
}

engine::CanvasGroup& CustomPanel::Group() {
    if (!canvasGroup) {
        auto* group = GetComponent<engine::CanvasGroup>();
        canvasGroup = group ? group : &GetGameObject().AddComponent<engine::CanvasGroup>();
    }
    return *canvasGroup;
}

engine::Task<> CustomPanel::ChangeVisibility(bool show, std::optional<float> duration,
                                             engine::CancellationToken token) {
    if (show)
        GetGameObject().SetActive(true);
    // The exchange yields the old state, so showing a panel already shown tells nobody, yet its
    // change still plays below.
    if (std::exchange(visible, show) != show) {
        HandleVisibilityChanged(show);
        // Iterates over a copy, since a listener may add or remove listeners, itself included,
        // while the loop runs.
        auto listeners = visibilityListeners;
        for (const auto& [key, listener] : listeners)
            listener();
    }
    if (duration)
        co_await fade(show, *duration, std::move(token));
    else
        co_await OnChangeVisibility(show);
}

engine::Task<> CustomPanel::OnChangeVisibility(bool show) {
    GetGameObject().SetActive(show);
    return engine::CompletedTask();
}

engine::Task<> CustomPanel::fade(bool show, float seconds, engine::CancellationToken token) {
    auto& group = Group();
    group.interactable = show;
    group.blocksRaycasts = show;
    // Stopped even for an instant change; a fade still running would go on writing alpha over the
    // value set here.
    fading.Kill();
    if (seconds <= 0) {
        group.alpha = show ? 1.0f : 0.0f;
    } else {
        fading = engine::Tweens::To(group, &engine::CanvasGroup::alpha, show ? 1.0f : 0.0f, engine::Seconds(seconds));
        // Lives until the wait below ends, so a cancelled token jumps the fade to its end value
        // and the steps after it still run.
        auto registration = token.Register([tween = fading]() mutable { tween.Complete(); });
        co_await fading;
    }
    // A hidden panel leaves the tree, so nothing behind it mistakes it for a visible one. A show that began
    // meanwhile keeps it.
    if (!show && !visible)
        GetGameObject().SetActive(false);
}

} // namespace novel
