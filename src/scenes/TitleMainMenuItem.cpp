/*
 * Drives a menu entry's marker, sound and toast from pointer events. Entering an interactable,
 * active entry shows the marker, starts its fade and bob, plays the cue and raises the toast;
 * leaving takes marker and toast away, while submitting stops only the marker. Both tweens carry
 * one id per instance, so a single kill ends them together.
 */
#include "scenes/TitleMainMenuItem.h"

#include "story/ui/QKUIManager.h"
#include "ui/SoundCue.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "novel/ui/EnginePanels.h"

#include <chrono>
#include <cstdint>

using namespace std::chrono_literals;

VRELLIN_COMPONENT(TitleMainMenuItem) {
    VRELLIN_FIELD(selectedIndicator);
    VRELLIN_FIELD(highlightHint);
    VRELLIN_FIELD(btn);
    VRELLIN_FIELD(text);
}

void TitleMainMenuItem::Awake() {
    if (!selectedIndicator)
        return;
    // The resting height is read before any bobbing, so each restart begins there and not where a
    // killed tween left the marker.
    startY = selectedIndicator->GetGameObject().GetTransform().localPosition.y;
    selectedIndicator->GetGameObject().SetActive(false);
}

std::string TitleMainMenuItem::tweenId() const {
    // The object's address keeps the ids of live entries apart, so killing one entry's tweens
    // spares its neighbours'.
    return "menu" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
}

void TitleMainMenuItem::StartIndicatorTween() {
    if (!selectedIndicator)
        return;
    engine::Tweens::Kill(tweenId());
    auto& marker = *selectedIndicator;
    marker.color.a = 0;
    // The lambdas hold the marker by reference, so this tween must not outlive it.
    engine::Tweens::To<float>([&marker] { return marker.color.a; }, [&marker](float a) { marker.color.a = a; }, 1.0f,
                              0.5s)
        .SetId(tweenId())
        .SetLink(marker);
    auto& place = marker.GetGameObject().GetTransform();
    place.localPosition.y = startY;
    // With startY at 100 the marker swings between 100 and 70, 1.5 seconds each way, until its id
    // is killed.
    engine::Tweens::Move(place, {place.localPosition.x, startY - 30}, 1.5s)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetId(tweenId())
        .SetLink(marker);
}

void TitleMainMenuItem::StopIndicatorTween() {
    if (!selectedIndicator)
        return;
    engine::Tweens::Kill(tweenId());
    selectedIndicator->GetGameObject().SetActive(false);
}

void TitleMainMenuItem::SetSelected() {
    if (selectedIndicator) {
        selectedIndicator->GetGameObject().SetActive(true);
        StartIndicatorTween();
    }
    SoundCue::Play("光标选择1");
    ShowToast(text, 3);
}

void TitleMainMenuItem::SetUnselected() {
    HideToast();
}

namespace {

// Null without a UI manager or a toast panel; the toast calls then do nothing.
novel::ToastPanel* toastPanel() {
    auto* ui = QKUIManager::Current();
    return ui ? ui->GetUI<novel::ToastPanel>() : nullptr;
}

} // namespace

void TitleMainMenuItem::ShowToast(std::string message, float seconds) {
    if (auto* toast = toastPanel())
        toast->Toast(std::move(message), seconds).Forget();
}

void TitleMainMenuItem::HideToast() {
    if (auto* toast = toastPanel())
        toast->ChangeVisibility(false, 0).Forget();
}

void TitleMainMenuItem::SetHighlightHint(bool value) {
    if (highlightHint)
        highlightHint->SetActive(value);
}

void TitleMainMenuItem::OnPointerEnter(engine::PointerEventData&) {
    if (btn && btn->IsInteractable() && GetGameObject().ActiveInHierarchy())
        SetSelected();
}

void TitleMainMenuItem::OnPointerExit(engine::PointerEventData&) {
    // The button is not asked here, so an entry disabled while under the pointer still loses its
    // marker and toast.
    StopIndicatorTween();
    SetUnselected();
}

void TitleMainMenuItem::OnSubmit() {
    StopIndicatorTween();
}
