/*
 * Wires the dialogue control buttons to the script player and keeps a continue mark in step with
 * it. The auto-play and skip clicks change nothing but the player's mode; the panel's `Update`
 * compares that mode with the last one it saw and retints the images, so a change made elsewhere
 * is shown too. The log button goes through the UI service instead. The mark polls the player each
 * frame and fades in or disappears as the waiting state flips.
 */
#include "story/ui/MainSayControlPanelBehavior.h"

#include "story/ui/QKUIManager.h"

#include "novel/script/ScriptPlayer.h"
#include "novel/services/ServiceContainer.h"
#include "novel/ui/EnginePanels.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

VRELLIN_COMPONENT(MainSayControlPanelBehavior) {
    VRELLIN_FIELD(LogBtn);
    VRELLIN_FIELD(AutoPlayBtn);
    VRELLIN_FIELD(SkipBtn);
    VRELLIN_FIELD(activeColorMultiplier);
    VRELLIN_FIELD(SkipBtnImage);
    VRELLIN_FIELD(AutoPlayBtnImage);
}

VRELLIN_COMPONENT(QKMainDialogInputIndicator) {
    VRELLIN_FIELD(indicator);
}

void MainSayControlPanelBehavior::Awake() {
    if (auto services = novel::ServiceContainer::Current()) {
        player = services->TryGet<novel::ScriptPlayer>();
        uiManager = services->TryGet<QKUIManager>();
    }
    if (!player || !uiManager)
        engine::Log::Error("MainSayControlPanelBehavior on '{}' finds no script player or UI service",
                           GetGameObject().Name());
    if (LogBtn)
        LogBtn->onClick.Add(*this, &MainSayControlPanelBehavior::OnLogBtnClick);
    if (AutoPlayBtn)
        AutoPlayBtn->onClick.Add(*this, &MainSayControlPanelBehavior::OnAutoPlayBtnClick);
    if (SkipBtn)
        SkipBtn->onClick.Add(*this, &MainSayControlPanelBehavior::OnSkipBtnClick);
    // The log lasts for the run, loaded once the controls first appear.
    if (uiManager)
        uiManager->LoadAndInstantiateUI("QKBacklogUI", false).Forget();
}

void MainSayControlPanelBehavior::OnEnable() {
    if (!player)
        return;
    // Taking the present modes as already seen means `Update` reacts to changes made from here on.
    seenAutoPlay = player->AutoPlay;
    seenSkip = player->SkipActive();
}

void MainSayControlPanelBehavior::Update() {
    if (!player)
        return;
    // The new value is stored before the handler receives it, so one change gives one call: with
    // false seen and true found, true is stored and passed on, and the next frame compares equal.
    if (player->AutoPlay != seenAutoPlay)
        HandleAutoModeChange(seenAutoPlay = player->AutoPlay);
    if (player->SkipActive() != seenSkip)
        HandleSkipModeChange(seenSkip = player->SkipActive());
}

void MainSayControlPanelBehavior::OnLogBtnClick() {
    if (!uiManager)
        return;
    if (auto pause = uiManager->GetUI<novel::PausePanel>())
        pause->Hide();
    // Loading was started in `Awake` without waiting, so the log may not be there yet; the click
    // then shows nothing.
    if (auto backlog = uiManager->GetUI("QKBacklogUI"))
        backlog->Show();
}

void MainSayControlPanelBehavior::OnAutoPlayBtnClick() {
    if (player)
        player->AutoPlay = !player->AutoPlay;
}

void MainSayControlPanelBehavior::OnSkipBtnClick() {
    if (player)
        player->SetSkipActive(!player->SkipActive());
}

void MainSayControlPanelBehavior::HandleAutoModeChange(bool enabled) {
    if (AutoPlayBtnImage)
        AutoPlayBtnImage->color = enabled ? activeColorMultiplier : engine::Color::White();
}

void MainSayControlPanelBehavior::HandleSkipModeChange(bool enabled) {
    if (SkipBtnImage)
        SkipBtnImage->color = enabled ? activeColorMultiplier : engine::Color::White();
}

void QKMainDialogInputIndicator::Update() {
    auto services = novel::ServiceContainer::Current();
    auto player = services ? services->TryGet<novel::ScriptPlayer>() : nullptr;
    if (!player)
        return;
    // A line still being revealed does not count as waiting, even if the player already takes
    // input.
    bool waiting = player->WaitingForInput() && !player->Printer().Revealing();
    // Acting on the difference alone matters, as `Show` restarts the loop and the fade and would
    // hold the mark near transparent if it ran every frame.
    if (waiting && !Visible())
        Show();
    else if (!waiting && Visible())
        Hide();
}

bool QKMainDialogInputIndicator::Visible() const {
    return indicator && indicator->GetGameObject().ActiveSelf();
}

void QKMainDialogInputIndicator::Show() {
    if (!indicator)
        return;
    auto& mark = *indicator;
    mark.GetGameObject().SetActive(true);
    if (mark.HasSkeleton()) {
        mark.State().ClearTracks();
        mark.GetSkeleton().SetToSetupPose();
        // A skeleton without this animation stays in the setup pose and still fades in.
        if (mark.GetSkeleton().Data().FindAnimation("循环"))
            mark.State().SetAnimation(0, "循环", true);
        mark.Step(0);
    }
    // The earlier fade has to end before alpha is reset, or two tweens could write the same
    // colour.
    fade.Kill();
    mark.color = {1, 1, 1, 0};
    fade = engine::Tweens::To<float>([&mark] { return mark.color.a; }, [&mark](float alpha) { mark.color.a = alpha; },
                                     1.f, engine::Seconds(0.5));
    // The fade's callbacks hold a plain reference to the graphic, so its life is tied to the
    // graphic's object.
    fade.SetLink(mark.GetGameObject());
}

void QKMainDialogInputIndicator::Hide() {
    fade.Kill();
    if (!indicator)
        return;
    if (indicator->HasSkeleton())
        indicator->State().ClearTracks();
    indicator->GetGameObject().SetActive(false);
}
