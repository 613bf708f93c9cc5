#pragma once

#include "ui/LayeredUIBehaviour.h"
#include "ui/UIEffectModifierBase.h"

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/UIFilter.h"

#include <optional>

/// Shows and hides its own object with a fade or a dissolve instead of switching it at once. The last request
/// decides: a show interrupts a running fade-out without letting it deactivate the object, and every show leaves the
/// picture whole and opaque.
class ImageTransitionBase : public engine::Component, public ILayerChangeActivationHandler {
public:
    /// The image that fades; the one on this object when unset.
    engine::Handle<engine::Graphic> image;
    bool noFadeIn = false;
    bool fadein = false;
    bool noFadeOut = false;
    bool fadeout = false;

    /// Repeating the state last asked for does nothing, also while its fade still runs.
    engine::Task<> OnLayerActivationChanged(bool enable, UITween tween, engine::CancellationToken token) override;

protected:
    virtual engine::Task<> FadeIn(UITween tween, engine::CancellationToken token) = 0;
    virtual engine::Task<> FadeOut(UITween tween, engine::CancellationToken token) = 0;
    /// Makes the picture whole again, whatever its effect left.
    virtual void ResetLook();

    /// Runs `fade` of `value` from `from` to `to` on the one fade of this component; deactivates the object at the
    /// end when `thenHide` and no newer request came in the meantime. A cancelled fade deactivates nothing.
    engine::Task<> Run(std::function<void(float)> apply, float from, float to, UITween tween,
                       engine::CancellationToken token, bool thenHide);
    /// Ends the running fade at its end value, without its closing step.
    void EndRunningFade();
    engine::Graphic* Picture();

private:
    engine::Tween visibilityTweener;
    std::optional<bool> isEnabled;
    int request = 0;
};

/// Dissolves the image in and out: the picture comes in whole from gone, and goes from whole to gone.
class DissolvingTransition : public ImageTransitionBase {
protected:
    /// 0 whole to 1 gone; nothing without the effect.
    virtual void SetDissolve(float amount) = 0;

    engine::Task<> FadeIn(UITween tween, engine::CancellationToken token) override;
    engine::Task<> FadeOut(UITween tween, engine::CancellationToken token) override;
    void ResetLook() override;
};

/// Dissolves the image through the dissolve effect on its object.
class ImageDissloveTransition : public DissolvingTransition {
public:
    engine::Handle<UIDissloveEffectModifier> dissolveEffect;

protected:
    void SetDissolve(float amount) override;
};

/// Dissolves the image through the dissolve filter on its object, which takes its children with it.
class ImageFilterDissloveTransition : public DissolvingTransition {
public:
    engine::Handle<engine::UIFilter> dissolveEffect;

protected:
    void SetDissolve(float amount) override;
};

/// Leaves the effect to the alpha fade; asked for its own fade it does nothing.
class ImageUIDefaultTransition : public ImageTransitionBase {
protected:
    engine::Task<> FadeIn(UITween, engine::CancellationToken) override { co_return; }
    engine::Task<> FadeOut(UITween, engine::CancellationToken) override { co_return; }
};
