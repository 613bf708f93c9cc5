#pragma once

#include "ui/PopupCommonBase.h"

#include "engine/widgets/InputField.h"

#include <optional>
#include <string>

/// A popup that asks for one line of text. The line can be committed only once it holds more than blanks; a commit
/// answers "Yes" and Cancel "Cancel", and `InputResult` then gives the text.
class QKCommonInputUI : public PopupCommonBase {
public:
    engine::Handle<engine::InputField> inputField;
    engine::Handle<engine::Button> commitButton;
    /// A link of the template's; it does nothing of its own.
    engine::Handle<engine::Button> hrefButton;

    void Awake() override;
    /// What is not given comes from the template (its title, its text, whether it offers Cancel), never from an
    /// earlier `Setup`. `emptyInputTipText` shows in the empty line.
    void Setup(std::optional<std::string> titleText, std::optional<std::string> emptyInputTipText,
               std::optional<std::string> defaultText, std::optional<bool> allowCancelOption = std::nullopt);
    /// Shows the popup with the line taking the keys at once.
    void Show();
    std::string InputResult() const { return inputField ? inputField->Text() : std::string(); }
    void RefreshCommitButtonState();

private:
    std::optional<std::string> defaultTitleText;
    std::string defaultInputText;
    bool defaultAllowCancel = false;
};
