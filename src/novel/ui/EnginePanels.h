#pragma once

#include "novel/services/Presentation.h"
#include "novel/ui/CustomPanel.h"

#include "engine/async/CompletionSource.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace novel {

/// A full-screen catcher shown while the UI is hidden: a tap on it brings the UI back. Its sampler list is what
/// input it lets through while it shows.
class ClickThroughPanel : public CustomPanel {
public:
    /// `ignoredInputs` are inputs that do not count as the click.
    void Show(bool hideOnClick, std::function<void()> onClick, std::vector<std::string> ignoredInputs);
    /// The player's tap or click on it.
    void OnClick();
    bool Ignores(const std::string& input) const;

    std::vector<std::string> allowedSamplers{"Continue", "Skip", "ToggleUI", "StageUndo", "StageRedo"};

private:
    bool hideOnClick = false;
    std::function<void()> onClick;
    std::vector<std::string> ignoredInputs;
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

/// A short message that shows for a while and goes.
class ToastPanel : public CustomPanel {
public:
    engine::Task<> Toast(std::string text, float seconds);
    const std::string& Message() const { return message; }

private:
    std::string message;
    int shown = 0;
};

/// Asks the player for a text for the script command `input`.
class VariableInputPanel : public CustomPanel, public IVariableInput {
public:
    engine::Task<std::string> AskText(std::string summary, std::string initial,
                                      engine::CancellationToken token) override;
    /// The player's confirmed text; false when nothing is being asked.
    bool Submit(std::string text);
    const std::string& Summary() const { return summary; }
    const std::string& Initial() const { return initial; }

private:
    std::string summary;
    std::string initial;
    std::optional<engine::TaskCompletionSource<std::string>> answer;
};

} // namespace novel
