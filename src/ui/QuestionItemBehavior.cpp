/*
 * Keeps an answer's label in the UI service's font and shows its hover icons while the pointer is
 * over an interactable button. Enabling stores the service and follows its font changes, while
 * Init finds the label and the button. Either may run first: the font is applied in both, and the
 * later one finds label and service in place.
 */
#include "ui/QuestionItemBehavior.h"

#include "story/ui/QKUIManager.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

VRELLIN_COMPONENT(QuestionItemBehavior) {
    VRELLIN_FIELD(hoverIconGroup);
}

void QuestionItemBehavior::Init() {
    if (auto* text = GetGameObject().Find("Text"))
        label = text->GetComponent<engine::Label>();
    button = GetComponent<engine::Button>();
    if (uiManager)
        ApplySelectedFont(uiManager->FontName());
    showIcons(false);
}

void QuestionItemBehavior::ApplySelectedFont(std::string fontName) {
    if (!label || !uiManager || fontName.empty())
        return;
    label->style.font = fontName;
}

void QuestionItemBehavior::OnEnable() {
    uiManager = QKUIManager::Current();
    if (!uiManager)
        return;
    uiManager->onFontNameChanged.Add(*this, &QuestionItemBehavior::ApplySelectedFont);
    ApplySelectedFont(uiManager->FontName());
}

void QuestionItemBehavior::OnDisable() {
    // The services may have ended before the scene that holds the entry.
    if (uiManager && uiManager == QKUIManager::Current())
        uiManager->onFontNameChanged.Remove(*this, &QuestionItemBehavior::ApplySelectedFont);
    // With the pointer cleared, ApplySelectedFont does nothing until the next enabling finds a
    // service again.
    uiManager = nullptr;
    showIcons(false);
}

void QuestionItemBehavior::OnPointerEnter(engine::PointerEventData&) {
    if (button && button->IsInteractable())
        showIcons(true);
}

void QuestionItemBehavior::OnPointerExit(engine::PointerEventData&) {
    if (button && button->IsInteractable())
        showIcons(false);
}

void QuestionItemBehavior::showIcons(bool shown) {
    if (hoverIconGroup)
        hoverIconGroup->SetActive(shown);
}
