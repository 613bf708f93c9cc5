/*
 * Fills the popup buttons' opener slots, so the button code can open these panels without knowing
 * their types.
 */
#include "app/PopupOpeners.h"

#include "puzzle/GoodNoteUI.h"
#include "puzzle/ZuroSceneController.h"
#include "scenes/LocalizationUI.h"
#include "state/GlobalBehavior.h"
#include "ui/ShowSimpePopupButtonBehaviour.h"

namespace app {

void InstallPopupOpeners() {
    using Buttons = ShowSimpePopupButtonBehaviour;
    Buttons::openLocalization = [] {
        return Buttons::ShowOrLoadForget<LocalizationUI>("LocalizationUI", [](LocalizationUI& panel) {
            panel.Setup();
            panel.Show();
        });
    };
    // The scene is examined when the panel is ready, not at installation, so this can be set up
    // before a root behaviour exists. Outside a puzzle scene the note is left unfilled.
    Buttons::openGoodNote = [] {
        return Buttons::ShowOrLoadForget<GoodNoteUI>("GoodNoteDialog", [](GoodNoteUI& note) {
            auto* root = GlobalBehavior::Instance();
            if (auto* puzzle = root ? root->GetVaryfiedCurrentSceneController<ZuroSceneController>() : nullptr)
                note.ShowGoodNote(puzzle->GetGoodString(), puzzle->GetQuestionAnswerHistoryString());
        });
    };
}

} // namespace app
