/*
 * Runs a text prompt whose commit button works only while the field holds more than whitespace.
 * Awake records the authored texts as defaults, Setup applies the caller's choices or those
 * defaults, and Show opens the popup with the field ready for typing.
 */
#include "ui/QKCommonInputUI.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Unicode.h"
#include "engine/widgets/EventSystem.h"

VRELLIN_COMPONENT(QKCommonInputUI) {
    VRELLIN_INHERIT(PopupCommonBase);
    VRELLIN_FIELD(inputField);
    VRELLIN_FIELD(commitButton);
    VRELLIN_FIELD(hrefButton);
}

void QKCommonInputUI::Awake() {
    PopupCommonBase::Awake();
    // Read before any Setup call overwrites them; Setup falls back on these values.
    if (title)
        defaultTitleText = title->text;
    if (inputField)
        defaultInputText = inputField->Text();
    defaultAllowCancel = cancelButton && cancelButton->GetGameObject().ActiveSelf();
    // Committing takes the same path as the Yes button, so it answers "Yes".
    if (commitButton)
        commitButton->onClick.Listen([this] { OnYesClicked(); }, this).Keep();
    if (inputField)
        inputField->onValueChanged.Listen([this](const std::string&) { RefreshCommitButtonState(); }, this).Keep();
    RefreshCommitButtonState();
}

void QKCommonInputUI::RefreshCommitButtonState() {
    // An input of only spaces trims to nothing and disables the button, as does a missing field.
    if (commitButton)
        commitButton->interactable = inputField && !engine::TrimUnicode(inputField->Text()).empty();
}

void QKCommonInputUI::Setup(std::optional<std::string> titleText, std::optional<std::string> emptyInputTipText,
                            std::optional<std::string> defaultText, std::optional<bool> allowCancelOption) {
    // An absent option means the default, while an empty string is a real choice and clears the
    // title. The placeholder differs: without a tip text it keeps its current wording.
    if (title)
        title->SetText(titleText ? *titleText : defaultTitleText.value_or(""));
    if (inputField) {
        if (auto* tip = dynamic_cast<engine::Label*>(inputField->placeholder.Get()); tip && emptyInputTipText)
            tip->SetText(*emptyInputTipText);
        inputField->SetText(defaultText ? *defaultText : defaultInputText);
    }
    if (allowCancel)
        allowCancel->SetValue(allowCancelOption.value_or(defaultAllowCancel));
    // Refreshed explicitly, so the button is right whether or not SetText raises the change event.
    RefreshCommitButtonState();
}

void QKCommonInputUI::Show() {
    // The fade is not awaited, so the field is selected and activated while the popup is still
    // appearing.
    ChangeVisibility(true).Forget();
    if (!inputField)
        return;
    engine::EventSystem::Instance().SetSelected(&inputField->GetGameObject());
    inputField->ActivateInputField();
}
