/*
 * Fills the common popup with an error text in rich-text markup and leaves the yes button as its
 * only choice.
 */
#include "ui/ErrDialog.h"

#include "story/ui/QKUIManager.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

// The variable exists only so that its initializer registers the path at static initialization,
// before the dialog is loaded by type.
[[maybe_unused]] static const bool errDialogPath = QKUIManager::DeclareResourcePath<ErrDialog>("ErrUI");

VRELLIN_COMPONENT(ErrDialog) {
    VRELLIN_INHERIT(PopupCommonUI);
}

void ErrDialog::Setup(const std::string& description, const std::string& error) {
    Show();
    SetBody("<br><color=#45F4FF><size=28>" + description +
            "</size></color><br><br>============<br>Details:<br>============<br>" + error);
    if (yesButton)
        yesButton->GetGameObject().SetActive(true);
    if (noButton)
        noButton->GetGameObject().SetActive(false);
    if (cancelButton)
        cancelButton->GetGameObject().SetActive(false);
}
