/*
 * Turns requests to show or hide into fades of alpha or of a dissolve amount. A request for a new
 * state ends the running fade and then, by the flags, switches the object at once, calls the
 * subclass's own fade, or fades the alpha here. Run carries the fades on one shared tween, and a
 * request counter lets an older fade see that it has been replaced. The dissolving subclasses add
 * only the way their effect takes its amount.
 */
#include "ui/ImageTransitionBase.h"

#include "ui/UtilsExtensions.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

VRELLIN_COMPONENT(ImageTransitionBase) {
    VRELLIN_FIELD(image);
    VRELLIN_FIELD(noFadeIn);
    VRELLIN_FIELD(fadein);
    VRELLIN_FIELD(noFadeOut);
    VRELLIN_FIELD(fadeout);
}

VRELLIN_COMPONENT(ImageDissloveTransition) {
    VRELLIN_INHERIT(ImageTransitionBase);
    VRELLIN_FIELD(dissolveEffect);
}

VRELLIN_COMPONENT(ImageFilterDissloveTransition) {
    VRELLIN_INHERIT(ImageTransitionBase);
    VRELLIN_FIELD(dissolveEffect);
}

VRELLIN_COMPONENT(ImageUIDefaultTransition) {
    VRELLIN_INHERIT(ImageTransitionBase);
}

engine::Graphic* ImageTransitionBase::Picture() {
    if (!image)
        image = GetComponent<engine::Graphic>();
    return image.Get();
}

void ImageTransitionBase::EndRunningFade() {
    // Raised before the tween completes, because the waiting Run must find its number out of date
    // when it resumes. A hide that started as request 1 then compares 1 with 2 and leaves the
    // object active for the show that interrupted it.
    ++request;
    if (visibilityTweener.IsActive())
        visibilityTweener.Complete();
}

void ImageTransitionBase::ResetLook() {
    UtilsExtensions::SetAlpha(Picture(), 1);
}

engine::Task<> ImageTransitionBase::OnLayerActivationChanged(bool enable, UITween tween,
                                                             engine::CancellationToken token) {
    Picture();
    // `isEnabled` starts empty, which equals neither true nor false, so the first request is
    // carried out whichever it is.
    if (isEnabled == enable)
        co_return;
    isEnabled = enable;
    EndRunningFade();
    if (enable) {
        // A fade-out that was ended early leaves the alpha at 0 or the dissolve at 1; with
        // `noFadeIn` nothing else would bring the picture back.
        ResetLook();
        if (noFadeIn) {
            GetGameObject().SetActive(true);
        } else if (fadein) {
            co_await FadeIn(tween, token);
        } else {
            GetGameObject().SetActive(true);
            if (auto* picture = Picture())
                picture->SetEnabled(true);
            co_await Run([this](float alpha) { UtilsExtensions::SetAlpha(Picture(), alpha); }, 0, 1, tween, token,
                         false);
        }
    } else if (noFadeOut) {
        GetGameObject().SetActive(false);
    } else if (fadeout) {
        co_await FadeOut(tween, token);
    } else {
        co_await Run([this](float alpha) { UtilsExtensions::SetAlpha(Picture(), alpha); }, 1, 0, tween, token, true);
    }
}

engine::Task<> ImageTransitionBase::Run(std::function<void(float)> apply, float from, float to, UITween tween,
                                        engine::CancellationToken token, bool thenHide) {
    const int mine = request;
    apply(from);
    // Both lambdas share this value, so it lives as long as the tween holds either of them.
    auto value = std::make_shared<float>(from);
    visibilityTweener = engine::Tweens::To<float>([value] { return *value; },
                                                  [value, apply](float each) {
                                                      *value = each;
                                                      apply(each);
                                                  },
                                                  to, engine::Seconds(tween.duration));
    visibilityTweener.SetEase(tween.ease).SetRealtime(!tween.scaled).SetLink(*this);
    // This fade's own copy: a newer request puts another tween in the member, and cancelling this
    // token must not kill that one.
    engine::Tween running = visibilityTweener;
    auto registration = token.Register([running]() mutable { running.Kill(); });
    co_await running;
    // Completion alone is not enough, since EndRunningFade also completes the tween; the number
    // tells that case from a fade that ran to its end.
    if (thenHide && running.IsCompleted() && mine == request)
        GetGameObject().SetActive(false);
}

void DissolvingTransition::ResetLook() {
    ImageTransitionBase::ResetLook();
    SetDissolve(0);
}

engine::Task<> DissolvingTransition::FadeIn(UITween tween, engine::CancellationToken token) {
    GetGameObject().SetActive(true);
    UtilsExtensions::SetAlpha(Picture(), 1);
    co_await Run([this](float amount) { SetDissolve(amount); }, 1, 0, tween, token, false);
}

engine::Task<> DissolvingTransition::FadeOut(UITween tween, engine::CancellationToken token) {
    co_await Run([this](float amount) { SetDissolve(amount); }, 0, 1, tween, token, true);
}

void ImageDissloveTransition::SetDissolve(float amount) {
    // Looked up on first use and then kept. Without an effect the fade still takes its time, and a
    // fade-out still deactivates the object.
    if (!dissolveEffect)
        dissolveEffect = GetComponent<UIDissloveEffectModifier>();
    if (dissolveEffect)
        dissolveEffect->SetProgress(amount);
}

void ImageFilterDissloveTransition::SetDissolve(float amount) {
    if (!dissolveEffect)
        dissolveEffect = GetComponent<engine::UIFilter>();
    if (dissolveEffect)
        dissolveEffect->amount = amount;
}
