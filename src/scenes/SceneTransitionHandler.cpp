/*
 * Answers the messages of the scene transition channel by fading a canvas group out and back.
 * `Started` saves the current alpha and fades to 0, `Ended` fades to the saved value, and
 * `isTransitioning` pairs the two. Messages arrive while the component is enabled.
 */
#include "scenes/SceneTransitionHandler.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

VRELLIN_COMPONENT(SceneTransitionHandler) {
    VRELLIN_FIELD(canvasGroup);
    VRELLIN_FIELD(originalAlpha);
    VRELLIN_FIELD(transitionDuration);
}

void SceneTransitionHandler::Awake() {
    if (!canvasGroup) {
        auto* found = GetComponent<engine::CanvasGroup>();
        canvasGroup = found ? found : &GetGameObject().AddComponent<engine::CanvasGroup>();
    }
}

void SceneTransitionHandler::OnEnable() {
    Broadcaster::SubscribeToChannel(*this, EMessageChanel::SceneTransition);
}

void SceneTransitionHandler::OnDisable() {
    Broadcaster::UnsubscribeFromChannel(*this, EMessageChanel::SceneTransition);
    // Finishes a running change at once, so the panel isn't left half faded.
    alphaTween.Complete();
}

void SceneTransitionHandler::BroadcastReceived(const std::any&, EMessageChanel channel, EMessageType messageType,
                                               const BroadcastArgs&) {
    if (channel != EMessageChanel::SceneTransition || !canvasGroup)
        return;
    // A repeated `Started` is ignored; it would otherwise save the dimmed alpha as the one to come
    // back to.
    if (messageType == EMessageType::Started && !isTransitioning) {
        isTransitioning = true;
        // Read before the running change jumps to its end, so a dim cut short still comes back to where it was.
        originalAlpha = canvasGroup->alpha;
        alphaTween.Complete();
        canvasGroup->interactable = false;
        fadeTo(0);
    } else if (messageType == EMessageType::Ended && isTransitioning) {
        isTransitioning = false;
        // If `Ended` comes 0.1 s into a 0.3 s dim, the alpha jumps to 0 first and the way back
        // starts from there. Input returns as that fade begins.
        alphaTween.Complete();
        canvasGroup->interactable = true;
        fadeTo(originalAlpha);
    }
}

void SceneTransitionHandler::fadeTo(float alpha) {
    alphaTween =
        engine::Tweens::To(*canvasGroup, &engine::CanvasGroup::alpha, alpha, engine::Seconds(transitionDuration))
            .SetEase(engine::Ease::OutSine);
}
