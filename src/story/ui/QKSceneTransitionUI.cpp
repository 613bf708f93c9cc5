/*
 * Covers a scene change with a captured picture that is later faded out. `CaptureScene` is meant
 * to run before `Transition`, which animates the picture's alpha and hides the panel. The two
 * share the image, while `fadeTweener` lets a new transition or the panel's destruction end a
 * running fade.
 */
#include "story/ui/QKSceneTransitionUI.h"

#include "core/Broadcaster.h"
#include "novel/render/ScreenCapture.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/widgets/Image.h"

VRELLIN_COMPONENT(QKSceneTransitionUI) {
    VRELLIN_FIELD(image);
}

void QKSceneTransitionUI::Awake() {
    if (!image)
        engine::Log::Error("QKSceneTransitionUI on '{}' has no image", GetGameObject().Name());
}

void QKSceneTransitionUI::OnDestroy() {
    fadeTweener.Kill();
    sceneTexture.reset();
}

engine::Task<> QKSceneTransitionUI::CaptureScene() {
    sceneTexture.reset();
    // Taken before the panel is shown, so the picture does not contain it.
    sceneTexture = capture ? capture() : novel::CaptureScreen();
    if (image) {
        image->SetTexture(sceneTexture);
        // The previous transition left the alpha at 0.
        image->color.a = 1;
    }
    co_await ChangeVisibility(true);
}

engine::Task<> QKSceneTransitionUI::Transition(std::string name, float duration, std::function<float(float)> curve,
                                               novel::PlaybackToken token) {
    fadeTweener.Complete();
    Broadcaster::Broadcast(this, EMessageChanel::SceneTransition, EMessageType::Started);
    if (name == "Crossfade" && image) {
        auto& picture = *image;
        fadeTweener = engine::Tweens::To<float>([&picture] { return picture.color.a; },
                                                [&picture](float alpha) { picture.color.a = alpha; }, 0.f,
                                                engine::Seconds(duration));
        fadeTweener.SetEase(std::move(curve)).SetLink(GetGameObject());
        // The handlers hold this copy, so they finish this fade even if the member is assigned
        // another. Both complete it, which lets the code after the wait run.
        auto running = fadeTweener;
        auto skip = token.completeNow.Register([running]() mutable { running.Complete(); });
        auto stop = token.cancel.Register([running]() mutable { running.Complete(); });
        co_await running;
    } else if (name != "Crossfade") {
        engine::Log::Info("NotSupported Yet");
    }
    if (image)
        image->color.a = 0;
    co_await ChangeVisibility(false);
    Broadcaster::Broadcast(this, EMessageChanel::SceneTransition, EMessageType::Ended);
}
