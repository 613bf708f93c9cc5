#pragma once

#include "story/script/QKPresentationCommands.h"
#include "ui/PopupCommonUI.h"

#include "engine/widgets/Label.h"
#include "engine/widgets/Toggle.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The reasoning note: the clues found so far and the final answers given last. The player opens it as a popup;
/// the guide script shows it as an overlay that lets taps through to the dialogue beneath, and steers its pages.
class GoodNoteUI : public PopupCommonUI, public IParameterized {
public:
    engine::Handle<engine::Label> goodDesc;
    engine::Handle<engine::Label> answerDesc;
    engine::Handle<engine::Toggle> goodTabToggle;
    engine::Handle<engine::Toggle> answerTabToggle;

    /// The player's opening: the guide, if one was showing the note, ends first.
    void ShowGoodNote(std::string goodText, std::string answerText);
    void SetContent(const std::string& goodText, const std::string& answerText);
    void ShowSummaryPage();
    void ShowAnswerPage();
    /// Fills the note from the puzzle on screen and keeps it up as an overlay; outside the puzzle it does nothing.
    void BeginGuide(bool answerPage);
    void EndGuide();
    bool GuideModeActive() const { return guideModeActive; }

    void OnCancelClicked() override;
    engine::Task<> ChangeVisibility(bool visible, std::optional<float> duration = std::nullopt,
                                    engine::CancellationToken token = {}) override;
    engine::Task<> SetUIParameters(std::vector<std::string> parameters, bool asap) override;

    /// Some parameter is one of `names`, ignoring case.
    static bool HasParameter(const std::vector<std::string>& parameters, std::initializer_list<std::string_view> names);
    static bool IsParameter(std::string_view value, std::initializer_list<std::string_view> names);

    /// Opens the note on the puzzle on screen; the status bar's note button.
    static engine::Task<> OpenFromPuzzle();

private:
    void applyGuidePresentation();
    /// At the end of the frame: the clues' label takes the height of its text and the list is scrolled to its top.
    engine::Task<> refreshGoodLayout();

    bool guideModeActive = false;
    /// The note's own drawing order, kept while the guide lets the dialogue draw over it.
    std::optional<int> sortOrderBeforeGuide;
};
