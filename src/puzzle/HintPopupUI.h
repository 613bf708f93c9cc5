#pragma once

#include "ui/PopupCommonUI.h"

#include "engine/widgets/Label.h"

#include <string>

class HintUI;

/// A plain yes-or-no dialog over the hint popup, with a second line of text; it keeps the player's choice for the
/// caller to collect. Once answered it goes back under the scene's own "UI" object.
class HintPopupUI : public PopupCommonUI {
public:
    /// What the player chose.
    enum Choice { None = 0, Yes = 1, No = 2 };

    engine::Handle<engine::Label> extraText;

    /// Fills the two texts and forgets the last choice; the hint popup that asks passes itself.
    void Init(const std::string& descText, const std::string& extraText, HintUI* hintUI);
    /// The choice made since `Init`; `None` when the dialog was cancelled or is still open.
    int CatchResult() const { return choice; }

    void Awake() override;
    void OnYesClicked() override;
    void OnNoClicked() override;
    void OnCancelClicked() override;

private:
    /// Keeps `chosen` (a cancel keeps the choice) and, after the fade, goes back under "UI"; false while hidden.
    bool choose(Choice chosen);
    /// After the fade, puts the dialog back under the scene's "UI" object.
    engine::Task<> returnToSceneUI();

    int choice = None;
};
