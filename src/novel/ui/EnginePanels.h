#pragma once

#include "novel/services/Presentation.h"
#include "novel/ui/CustomPanel.h"

#include "engine/async/CompletionSource.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/PointerEvents.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace novel {

/// A full-screen layer over every panel that takes every tap while it shows, and holds back every input action but
/// the ones it lets through. Hiding the UI shows it, so that a tap brings the UI back; `@click` shows it to wait for
/// a tap.
class ClickThroughPanel : public CustomPanel, public engine::IPointerClickHandler {
public:
    /// `passing` are the input actions that still reach their listeners behind it, besides `allowedSamplers`.
    /// With `hideOnClick` a tap hides it before `onClick` hears of it.
    void Show(bool hideOnClick, std::function<void()> onClick, std::vector<std::string> passing);
    /// The player's tap or click on it.
    void OnClick();
    void OnPointerClick(engine::PointerEventData& event) override;
    /// Whether an input action reaches its listeners while it shows.
    bool LetsThrough(const std::string& input) const;
    void OnDestroy() override;

    /// What it always lets through. The UI toggle is not among them: whoever hides the UI says whether the player
    /// may bring it back.
    std::vector<std::string> allowedSamplers{"Continue", "Skip", "StageUndo", "StageRedo"};

private:
    bool hideOnClick = false;
    std::function<void()> onClick;
    std::vector<std::string> passing;
};

/// The catcher of the taps that move a script on. It lies over the scene and under the panels, so a tap that no
/// button takes lands on it and counts as the continue input (its object carries an `InputTrigger`), as the
/// continue key does. The root behaviour shows it while a script plays.
class ContinueInputPanel : public CustomPanel {
public:
    /// It takes taps only while the script player plays: a stopped script (a menu of choices left up, a run left
    /// behind by a change of scene) leaves the scene its taps.
    void Update() override;
};

/// The pause menu of a story scene, for a game that has one: it is put away when the story log opens over it.
class PausePanel : public CustomPanel {};

/// A short message that shows for a while and goes.
class ToastPanel : public CustomPanel {
public:
    /// Where the message shows; optional.
    engine::Handle<engine::Label> messageText;

    /// Shows `text` for `seconds`; a newer toast takes the panel over and the older one leaves it up.
    engine::Task<> Toast(std::string text, float seconds);
    const std::string& Message() const { return message; }

private:
    std::string message;
    int shown = 0;
};

/// Asks the player for a value for the script command `input`: the question, a line to type into and a button that
/// confirms it (as Enter does). While it shows no input action reaches the story, so the keys typed stay in the line.
class VariableInputPanel : public CustomPanel, public IVariableInput {
public:
    engine::Handle<engine::Label> summaryText;
    engine::Handle<engine::InputField> inputField;
    engine::Handle<engine::Button> submitButton;

    engine::Task<std::string> AskText(std::string summary, std::string initial,
                                      engine::CancellationToken token) override;
    /// With `numeric` only a text that reads as a number is taken. The panel goes away however the asking ends;
    /// a new question ends one still asked with `engine::Cancelled`.
    engine::Task<std::string> Ask(std::string summary, std::string initial, bool numeric,
                                  engine::CancellationToken token);
    /// The player's confirmed text; false, changing nothing, when nothing is being asked or a number is asked for
    /// and the text is none.
    bool Submit(std::string text);
    /// Whether `Submit` would take the text.
    bool Accepts(const std::string& text) const;
    const std::string& Summary() const { return summary; }
    const std::string& Initial() const { return initial; }

    void Awake() override;
    void OnDestroy() override;

    static constexpr float FadeSeconds = 0.2f;

private:
    void refreshSubmit();

    std::string summary;
    std::string initial;
    bool numeric = false;
    bool bound = false;
    std::optional<engine::TaskCompletionSource<std::string>> answer;
};

} // namespace novel
