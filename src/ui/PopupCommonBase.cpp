/*
 * Turns button clicks into a stored answer and animates the popup's window frame alongside the
 * base class's visibility change. Each click passes through a virtual handler to answer(), which
 * records the word in `interactResult`, plays a sound and usually hides the popup.
 * ChangeVisibility runs the frame's scaling and the inherited change together with the same
 * duration.
 */
#include "ui/PopupCommonBase.h"

#include "ui/SoundCue.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

VRELLIN_COMPONENT(PopupCommonBase) {
    VRELLIN_INHERIT(QKCustomUI);
    VRELLIN_FIELD(title);
    VRELLIN_FIELD(desc);
    VRELLIN_FIELD(windowFrameRoot);
    VRELLIN_FIELD(yesButton);
    VRELLIN_FIELD(noButton);
    VRELLIN_FIELD(cancelButton);
    VRELLIN_METHOD(OnYesClicked);
    VRELLIN_METHOD(OnNoClicked);
    VRELLIN_METHOD(OnCancelClicked);
}

void PopupCommonBase::Awake() {
    QKCustomUI::Awake();
    // Bound through the virtual handlers, so a subclass that overrides one receives the click.
    if (yesButton)
        yesButton->onClick.Listen([this] { OnYesClicked(); }, this).Keep();
    if (noButton)
        noButton->onClick.Listen([this] { OnNoClicked(); }, this).Keep();
    if (cancelButton) {
        if (!allowCancel)
            allowCancel = std::make_shared<BoolPropValue>();
        allowCancel->SetValue(true);
        // The listener captures the button's handle rather than `this`, because the shared value
        // can outlive the popup. The handle is tested on each call for the same reason.
        allowCancel->AddListener([button = cancelButton](bool offered) {
            if (button)
                button->GetGameObject().SetActive(offered);
        });
        cancelButton->onClick.Listen([this] { OnCancelClicked(); }, this).Keep();
    }
}

void PopupCommonBase::OnDestroy() {
    // No tween may write to a frame that is going away.
    if (fadeTweener.IsActive())
        fadeTweener.Complete();
}

void PopupCommonBase::OnYesClicked() {
    answer("Yes", "di1");
}

void PopupCommonBase::OnNoClicked() {
    answer("No", "di0");
}

void PopupCommonBase::OnCancelClicked() {
    answer("Cancel", "di0");
}

// The result is stored before Hide, so whatever runs during hiding already finds it. With
// `hideAfterInteraction` false the popup is not hidden here, and a later click replaces the
// earlier answer.
void PopupCommonBase::answer(const char* word, const char* sound) {
    if (!IsVisible())
        return;
    interactResult = word;
    SoundCue::Play(sound);
    if (hideAfterInteraction)
        Hide();
}

engine::Task<> PopupCommonBase::ChangeVisibility(bool visible, std::optional<float> duration,
                                                 engine::CancellationToken token) {
    const float seconds = duration.value_or(fadeTime);
    // Started without being awaited so that both animations run at once; the returned task follows
    // only the inherited change.
    ShowFrame(visible, seconds, token).Forget();
    co_await QKCustomUI::ChangeVisibility(visible, seconds, token);
}

engine::Task<> PopupCommonBase::ShowFrame(bool visible, std::optional<float> duration,
                                          engine::CancellationToken token) {
    const float seconds = duration.value_or(fadeTime);
    if (!windowFrameRoot)
        co_return;
    Group().interactable = false;
    // Finishes the running animation first; otherwise two tweens would write the same scale.
    if (fadeTweener.IsActive())
        fadeTweener.Complete();
    engine::Transform& frame = *windowFrameRoot;
    const glm::vec2 half{0.5f, 0.5f}, full{1, 1};
    // Starts from a fixed scale whatever the frame had: showing goes from 0.5 to 1, hiding from 1
    // to 0.5. Reversing midway therefore jumps to the start of the new animation.
    frame.localScale = visible ? half : full;
    fadeTweener = engine::Tweens::To<glm::vec2>([&frame] { return frame.localScale; },
                                                [&frame](glm::vec2 scale) { frame.localScale = scale; },
                                                visible ? full : half, engine::Seconds(seconds));
    fadeTweener.SetEase(engine::Ease::OutSine).SetLink(*windowFrameRoot);
    // Cancelling completes the tween instead of leaving the frame half scaled. The registration is
    // a named local so that it lives until the await below ends.
    auto registration = token.Register([tween = fadeTweener]() mutable { tween.Complete(); });
    co_await fadeTweener;
}
