#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace novel {
class IInputSampler;
}

/// The undo history of one edit: up to 25 states of text and caret, the oldest dropped first.
class InputHistory {
public:
    static constexpr int MAX_HISTORY = 25;
    struct HistoryState {
        std::string text;
        int caretPosition = 0;
        friend bool operator==(const HistoryState&, const HistoryState&) = default;
    };

    void Clear();
    void AddHistory(std::string text, int caretPos);
    /// State number `k`, 0 the oldest held.
    HistoryState& At(int k) { return historyStates[static_cast<std::size_t>((historyHead + k) % MAX_HISTORY)]; }
    int Count() const { return historyCount; }
    /// The state shown after an undo or redo; -1 while the latest is shown.
    int CurrentIndex() const { return currentIndex; }

    /// The state to show, or null when there is nothing to undo or redo.
    const HistoryState* Undo();
    const HistoryState* Redo();
    /// A new change drops the states an undo stepped back over.
    void DropRedoStates();

private:
    std::array<HistoryState, MAX_HISTORY> historyStates;
    int historyHead = 0;
    int historyCount = 0;
    int currentIndex = -1;
};

/// Gives a text field an undo and redo history for one edit, stepped by the input actions "StageUndo" and
/// "StageRedo": every change the field reports is one step. It also makes the field's double click quicker.
class InputFieldAdvanceHelper : public engine::Component {
public:
    /// Seconds between the presses of a double click on the field.
    static constexpr float DoubleClickDelay = 0.2f;

    engine::Handle<engine::InputField> inputField;
    std::string undoActionReference = "StageUndo";
    std::string redoActionReference = "StageRedo";

    void Undo();
    void Redo();
    void ClearHistory() { history.Clear(); }
    const InputHistory& History() const { return history; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void onSelect(const std::string& text);
    void onValueChanged(const std::string& text);
    void onEndEdit(const std::string& text);
    void apply(const InputHistory::HistoryState& state);
    void shortenDoubleClickDelay();
    using Listener = void (InputFieldAdvanceHelper::*)();
    void attach(const std::string& action, Listener listener);
    /// Whether a shortcut steps the history: the player is typing in the field, and no step is being applied.
    bool editing() const;
    void onUndoInput();
    void onRedoInput();

    InputHistory history;
    std::string lastText;
    bool isProcessingHistory = false;
    bool isUserEditing = false;
    bool isFirstInput = false;
    std::vector<std::pair<novel::IInputSampler*, Listener>> attached;
};

/// Hides a text field's placeholder while the field is selected; it comes back when the field is left empty.
class HidePlaceHolderOnSelect : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void onSelect(const std::string& text);
    void onDeselect(const std::string& text);

    engine::Handle<engine::InputField> inputField;
};

/// One locale's spacing and size for the label of the `WordsIntervalAdapter` above it.
class OverwriteOption : public engine::Component {
public:
    std::string language;
    bool overwriteInterval = false;
    float charSpacing = 0;
    float lineSpacing = 0;
    float paragraphSpacing = 0;
    bool overwriteSize = false;
    bool autoSize = false;
    float fontSize = 0;
    float minFontSize = 0;
};

/// Gives its label the spacing and size of the current locale's `OverwriteOption` (on its object or below it). A
/// locale without one leaves the label as the last locale set it.
class WordsIntervalAdapter : public engine::Component {
public:
    void ApplyCurrentLanguageSettings();
    void Apply(const std::string& locale);
    const std::string& LastAppliedLanguage() const { return lastAppliedLanguage; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string lastAppliedLanguage;
    int localeTask = 0;
};
