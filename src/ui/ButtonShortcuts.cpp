/*
 * Ties buttons to named input actions and blocks a canvas group while a modal panel is shown. The
 * two button components look up a sampler when enabled, keep the pointer, and use that same
 * pointer to remove their handler when disabled.
 */
#include "ui/ButtonShortcuts.h"

#include "story/ui/QKUIManager.h"

#include "novel/input/InputService.h"
#include "novel/services/ServiceContainer.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

VRELLIN_COMPONENT(ButtonShortCut) {
    VRELLIN_FIELD(actionReference);
    VRELLIN_FIELD(button);
    VRELLIN_METHOD(Submit);
}

VRELLIN_COMPONENT(ButtonAutoBind) {
    VRELLIN_FIELD(btn);
    VRELLIN_FIELD(Key);
    VRELLIN_FIELD(owner);
}

VRELLIN_COMPONENT(CanvasGroupModalChangerBehaviour) {}

namespace {
// Null when the container or the input service is missing or the name is empty; callers then
// simply stay unbound.
novel::IInputSampler* sampler(const std::string& name) {
    auto* services = novel::ServiceContainer::Current();
    auto* input = services ? services->TryGet<novel::IInputService>() : nullptr;
    return input && !name.empty() ? input->GetSampler(name) : nullptr;
}
} // namespace

void ButtonShortCut::Bind() {
    // Dropping the old binding first keeps a repeated Bind from adding Submit twice, and frees the
    // old sampler if `actionReference` has changed.
    Unbind();
    if (!button)
        button = GetComponent<engine::Button>();
    bound = sampler(actionReference);
    if (!bound)
        return;
    bound->onEnd.Add(*this, &ButtonShortCut::Submit);
}

void ButtonShortCut::Unbind() {
    if (bound)
        bound->onEnd.Remove(*this, &ButtonShortCut::Submit);
    bound = nullptr;
}

void ButtonShortCut::Submit() {
    if (button)
        button->OnSubmit();
}

void ButtonAutoBind::OnEnable() {
    if (!btn)
        btn = GetComponent<engine::Button>();
    bound = sampler(Key);
    if (!bound)
        return;
    // A press clicks once; its release is no second click.
    bound->onStart.Add(*this, &ButtonAutoBind::onInputStarted);
}

void ButtonAutoBind::OnDisable() {
    if (bound)
        bound->onStart.Remove(*this, &ButtonAutoBind::onInputStarted);
    bound = nullptr;
}

void ButtonAutoBind::onInputStarted() {
    if (bound)
        HandleInputChange(bound->Value());
}

// The value is ignored, as the press itself is the signal. A button without an owner never clicks,
// even when no modal panel is up, because the owner is needed to tell whether its panel is in
// front.
void ButtonAutoBind::HandleInputChange(float) {
    if (!IsActiveAndEnabled() || !btn || !btn->IsInteractable() || !owner)
        return;
    auto* ui = QKUIManager::Current();
    if (ui && ui->AnyModal() && !ui->IsActiveModalUI(*owner))
        return;
    btn->onClick();
}

void CanvasGroupModalChangerBehaviour::BroadcastReceived(const std::any&, EMessageChanel channel,
                                                         EMessageType messageType, const BroadcastArgs&) {
    // Within the modal channel, every message type other than Shown makes the group interactable
    // again.
    if (channel != EMessageChanel::ModalUI || !cg)
        return;
    cg->interactable = messageType != EMessageType::Shown;
}
