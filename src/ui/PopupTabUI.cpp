/*
 * Steps through a popup's tabs from an input action, listening only while the popup is visible.
 * HandleVisibilityChanged subscribes to the sampler and unsubscribes from it, and each start event
 * passes the sampler's value to HandleTabInput.
 */
#include "ui/PopupTabUI.h"

#include "novel/input/InputService.h"
#include "novel/services/ServiceContainer.h"

#include "engine/assets/Reflection.h"

#include <algorithm>

VRELLIN_COMPONENT(PopupTabUI) {
    VRELLIN_INHERIT(PopupCommonUI);
    VRELLIN_FIELD(tabs);
}

VRELLIN_COMPONENT(ZuroHelpDialogBehavior) {
    VRELLIN_INHERIT(PopupCommonBase);
}

void PopupTabUI::HandleVisibilityChanged(bool visible) {
    PopupCommonUI::HandleVisibilityChanged(visible);
    if (!visible) {
        if (tabInput)
            tabInput->onStart.Remove(*this, &PopupTabUI::onTabStarted);
        tabInput = nullptr;
        return;
    }
    auto* services = novel::ServiceContainer::Current();
    auto* input = services ? services->TryGet<novel::IInputService>() : nullptr;
    // Drops any earlier subscription first, so two visible notifications in a row do not make one
    // press step twice.
    if (tabInput)
        tabInput->onStart.Remove(*this, &PopupTabUI::onTabStarted);
    tabInput = input ? input->GetSampler("Tab") : nullptr;
    if (tabInput)
        tabInput->onStart.Add(*this, &PopupTabUI::onTabStarted);
}

void PopupTabUI::OnDestroy() {
    // A popup destroyed while visible must still unsubscribe, or the sampler would call into a
    // dead object.
    if (tabInput)
        tabInput->onStart.Remove(*this, &PopupTabUI::onTabStarted);
    PopupCommonUI::OnDestroy();
}

void PopupTabUI::onTabStarted() {
    if (tabInput)
        HandleTabInput(tabInput->Value());
}

void PopupTabUI::HandleTabInput(float value) {
    if (tabs.empty())
        return;
    if (value <= -1)
        --tabIndex;
    else if (value >= 1)
        ++tabIndex;
    // With three tabs, a step right from index 2 gives 3, which is clamped back to 2. A value
    // between -1 and 1 leaves the index alone but still sets the toggles again.
    tabIndex = std::clamp(tabIndex, 0, static_cast<int>(tabs.size()) - 1);
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (auto* toggle = tabs[i].Get())
            toggle->SetIsOn(static_cast<int>(i) == tabIndex);
    // Navigation goes on inside the popup, from where the panel starts it.
    SelectFocusObject();
}
