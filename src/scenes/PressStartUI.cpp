/*
 * Plays the title screen from the logo's entrance to the player's press. WaitForPressStart drives
 * it all: entrance, login, blinking prompt, click, then HandlePressStarted for the way out. It
 * gives false when the login reports a loaded cloud save, which skips the prompt, and true after a
 * press. The background blur is switched through setDepthOfField, which remembers its own state,
 * so several exits may turn it off.
 */
#include "scenes/PressStartUI.h"

#include "platform/PlatformManager.h"
#include "scenes/GameLogo.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalData.h"
#include "state/UIStrings.h"
#include "story/camera/QKCameraManager.h"
#include "story/ui/QKUIManager.h"
#include "ui/InputBlocker.h"
#include "ui/SoundCue.h"

#include "core/Utils.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Canvas.h"
#include "novel/services/ServiceContainer.h"

#include <chrono>

using namespace std::chrono_literals;

[[maybe_unused]] static const bool pressStartUIPath = QKUIManager::DeclareResourcePath<PressStartUI>("PressStartUI");

VRELLIN_COMPONENT(PressStartUI) {
    VRELLIN_INHERIT(QKCustomUI);
    VRELLIN_FIELD(logoImg);
    VRELLIN_FIELD(dissolveEffect);
    VRELLIN_FIELD(shineEffect);
    VRELLIN_FIELD(pressStartBtn);
    VRELLIN_FIELD(pressStartCg);
    VRELLIN_FIELD(versionText);
    VRELLIN_FIELD(titleDescCg);
    VRELLIN_FIELD(healthHintText);
    VRELLIN_FIELD(dofFocusDistance);
    VRELLIN_FIELD(dofAperture);
}

namespace {

// The tween keeps a reference to the graphic, so it is linked to it and must not be used beyond
// its life.
engine::Tween FadeGraphic(engine::Graphic& graphic, float alpha, engine::Seconds duration) {
    return engine::Tweens::To<float>([&graphic] { return graphic.color.a; },
                                     [&graphic](float a) { graphic.color.a = a; }, alpha, duration)
        .SetLink(graphic);
}

} // namespace

// For version "1.2" the result is "1.2" without the channel, and "1.2", a space and the health
// notice with it.
std::string PressStartUI::HealthHint(const std::string& version, bool chineseChannel) {
    if (!chineseChannel)
        return version;
    return version + " " + UIStrings::健康游戏忠告;
}

engine::Task<> PressStartUI::HandleLocaleChanged(std::string locale) {
    if (logoImg)
        logoImg->sprite = engine::AssetName{GameLogoAsset(locale)};
    UpdateHealthHintText();
    co_return;
}

void PressStartUI::UpdateHealthHintText() {
    if (healthHintText)
        healthHintText->SetText(HealthHint(Utils::GetVersionString(), true));
}

void PressStartUI::Awake() {
    QKCustomUI::Awake();
    auto* services = novel::ServiceContainer::Current();
    auto* camera = services ? services->TryGet<QKCameraManager>() : nullptr;
    // Stays null when the services, the camera or its volume are absent; setDepthOfField then does
    // nothing. The pointer reaches into the camera's volume, which this panel does not own.
    if (auto* volume = camera ? camera->PostProcessVolume() : nullptr)
        dofEffect = &volume->depthOfField;
}

// A panel that goes with its scene half way through must not leave the next one blurred.
void PressStartUI::OnDestroy() {
    setDepthOfField(false);
    QKCustomUI::OnDestroy();
}

void PressStartUI::setDepthOfField(bool on) {
    // Turning off a blur this panel did not turn on is ignored, so OnDestroy leaves the effect
    // alone if the panel never used it.
    if (!dofEffect || on == dofOn)
        return;
    dofOn = on;
    if (!on) {
        dofEffect->active = false;
        return;
    }
    // The canvas order is read at each switching on, and is 0 for a panel without a canvas.
    auto* canvas = GetComponent<engine::Canvas>();
    *dofEffect = {.active = true,
                  .focusDistance = dofFocusDistance,
                  .aperture = dofAperture,
                  .inFocusFromSortOrder = canvas ? canvas->sortOrder : 0};
}

void PressStartUI::useDissolve(bool dissolve) {
    // The one going off first, so that the one coming on keeps the logo's material.
    if (dissolve) {
        if (shineEffect)
            shineEffect->SetEnabled(false);
        if (dissolveEffect)
            dissolveEffect->SetEnabled(true);
    } else {
        if (dissolveEffect)
            dissolveEffect->SetEnabled(false);
        if (shineEffect)
            shineEffect->SetEnabled(true);
    }
}

engine::Task<> PressStartUI::shine() {
    if (!shineEffect) {
        // Waits as long as the sweep would take, so the entrance keeps its length without the
        // effect.
        co_await engine::Delay(1s);
        co_return;
    }
    useDissolve(false);
    auto& effect = *shineEffect;
    // Back to the start with the glow on, as an earlier sweep left the location at 1 and the glow
    // at 0.
    effect.shineLocation = 0;
    effect.shineGlow = 1;
    effect.OnShineLocationChanged();
    co_await engine::Tweens::To<float>([&effect] { return effect.shineLocation; },
                                       [&effect](float at) {
                                           effect.shineLocation = at;
                                           effect.OnShineLocationChanged();
                                       },
                                       1.0f, 1s)
        .SetLink(effect);
    effect.shineGlow = 0;
    effect.SetDirty();
}

engine::Task<> PressStartUI::waitForClick() {
    // Cleared before listening, so that an earlier press does not end this wait. The caller makes
    // sure the button exists.
    pressed = false;
    pressStartBtn->onClick.Add(*this, &PressStartUI::onPressed);
    while (!pressed)
        co_await engine::NextFrame();
    pressStartBtn->onClick.Remove(*this, &PressStartUI::onPressed);
}

engine::Task<bool> PressStartUI::WaitForPressStart() {
    GetGameObject().SetActive(true);
    setDepthOfField(true);
    co_await ChangeVisibility(true, 0);
    if (pressStartBtn)
        pressStartBtn->GetGameObject().SetActive(false);
    if (versionText)
        versionText->GetGameObject().SetActive(false);
    UpdateHealthHintText();
    if (titleDescCg)
        titleDescCg->alpha = 0;
    {
        // The blocker lives only to the end of this block: input is held during the entrance and
        // free again for the login.
        InputBlocker blocker;
        if (auto* services = novel::ServiceContainer::Current())
            if (auto* camera = services->TryGet<QKCameraManager>())
                camera->SetZoom(0.15f);
        // Every press-start load of the title keeps the screen covered; this reveals it.
        if (auto* root = GlobalBehavior::Instance())
            root->FadeIn(1).Forget();
        // Not awaited, so the description fades in while the logo makes its entrance.
        if (titleDescCg)
            engine::Tweens::To(*titleDescCg, &engine::CanvasGroup::alpha, 1.0f, 1.5s).SetLink(*titleDescCg);
        if (auto* root = GlobalBehavior::Instance())
            root->PlayVoice(GlobalData::Instance()->isDay ? "Sys/day_title" : "Sys/night_title");
        if (logoImg) {
            auto& logo = *logoImg;
            logo.sprite = engine::AssetName{GameLogoAsset()};
            logo.color.a = 0;
            useDissolve(true);
            if (dissolveEffect)
                dissolveEffect->SetProgress(0);
            logo.GetGameObject().SetActive(true);
            // The fade runs beside the move that follows; only the move is awaited.
            FadeGraphic(logo, 1, 1s);
            auto& place = logo.GetGameObject().GetTransform();
            const glm::vec2 rest = place.localPosition;
            // Starts 100 units below its resting place: a logo resting at y 50 begins at -50 and
            // rises past 50 before settling, because of OutBack.
            place.localPosition.y = rest.y - 100;
            co_await engine::Tweens::Move(place, rest, 1s).SetEase(engine::Ease::OutBack).SetLink(logo);
            co_await shine();
        }
    }

    auto* services = novel::ServiceContainer::Current();
    auto* platform = services ? services->TryGet<PlatformManager>() : nullptr;
    if (auto login = platform ? platform->GetLoginProvider() : nullptr) {
        // A load that carries "logout" drops the old session first, so that the login below starts
        // afresh.
        if (auto* root = GlobalBehavior::Instance(); root && root->LoadArg.TryGetOpt("logout"))
            login->Logout();
        if (co_await login->Login() == "CloudSaveLoaded")
            co_return false;
    }

    if (pressStartBtn) {
        pressStartBtn->GetGameObject().SetActive(true);
        pressStartBtn->interactable = true;
    }
    if (pressStartCg) {
        pressStartCg->alpha = 0;
        // Blinks without end, so the tween is kept in promptBlink for HandlePressStarted to stop.
        promptBlink = engine::Tweens::To(*pressStartCg, &engine::CanvasGroup::alpha, 1.0f, 1s)
                          .SetLoops(-1, engine::LoopType::Yoyo)
                          .SetLink(*pressStartCg);
    }
    if (pressStartBtn)
        co_await waitForClick();
    SoundCue::Play("pressstart");
    co_await HandlePressStarted();
    setDepthOfField(false);
    GetGameObject().SetActive(false);
    co_return true;
}

engine::Task<> PressStartUI::HandlePressStarted() {
    InputBlocker blocker;
    if (auto* record = GlobalData::Instance())
        record->ApplyDailyRefreshIfNeeded();
    if (auto* root = GlobalBehavior::Instance())
        root->TrySyncTimeInBackground();
    // Keeps the panel from taking a second press while the closing animation runs.
    Group().interactable = false;
    // The endless blink has to stop first, or it would go on writing the same alpha as the flashes
    // below.
    promptBlink.Kill();
    if (pressStartCg) {
        pressStartCg->alpha = 1;
        // Five passes of 0.2 s run 1 to 0, back to 1 and so on; the odd count makes the prompt end
        // at 0 after one second.
        co_await engine::Tweens::To(*pressStartCg, &engine::CanvasGroup::alpha, 0.0f, 0.2s)
            .SetLoops(5, engine::LoopType::Yoyo)
            .SetLink(*pressStartCg);
    }
    if (pressStartBtn)
        pressStartBtn->GetGameObject().SetActive(false);
    if (titleDescCg)
        engine::Tweens::To(*titleDescCg, &engine::CanvasGroup::alpha, 0.0f, 1.5s).SetLink(*titleDescCg);
    if (logoImg) {
        useDissolve(true);
        if (dissolveEffect) {
            auto& dissolve = *dissolveEffect;
            // Begins a little below 0 and ends at 1, where the logo object is switched off.
            dissolve.SetProgress(-0.1f);
            co_await engine::Tweens::To<float>([&dissolve] { return dissolve.Progress(); },
                                               [&dissolve](float p) { dissolve.SetProgress(p); }, 1.0f, 1.5s)
                .SetEase(engine::Ease::InOutSine)
                .SetLink(dissolve);
        } else {
            // Without the dissolve the logo fades over the same 1.5 s and with the same easing.
            co_await FadeGraphic(*logoImg, 0, 1.5s).SetEase(engine::Ease::InOutSine);
        }
        logoImg->GetGameObject().SetActive(false);
    }
    setDepthOfField(false);
    // A short rest after the blur is gone, before the caller switches the whole panel off.
    co_await engine::Delay(300ms);
}
