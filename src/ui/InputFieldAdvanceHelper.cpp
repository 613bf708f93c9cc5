/*
 * Gives text fields an undo history and a placeholder that hides on selection, and gives labels
 * their spacing and size by locale. The history helper listens to its field and records each
 * change in a ring of states, which the two input actions step through. Writing a state back makes
 * the field report a change, so a flag keeps that report out of the history. A history begins when
 * the field is selected and is cleared when the edit ends. The placeholder and locale components
 * work independently of it.
 */
#include "ui/InputFieldAdvanceHelper.h"

#include "novel/input/InputService.h"
#include "novel/resources/Localization.h"
#include "novel/services/ServiceContainer.h"

#include "engine/Log.h"
#include "engine/assets/Loader.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Unicode.h"

#include <algorithm>

VRELLIN_COMPONENT(InputFieldAdvanceHelper) {
    VRELLIN_FIELD(inputField);
    VRELLIN_FIELD(undoActionReference);
    VRELLIN_FIELD(redoActionReference);
}

VRELLIN_COMPONENT(HidePlaceHolderOnSelect) {}

VRELLIN_COMPONENT(OverwriteOption) {
    VRELLIN_FIELD(language);
    VRELLIN_FIELD(overwriteInterval);
    VRELLIN_FIELD(charSpacing);
    VRELLIN_FIELD(lineSpacing);
    VRELLIN_FIELD(paragraphSpacing);
    VRELLIN_FIELD(overwriteSize);
    VRELLIN_FIELD(autoSize);
    VRELLIN_FIELD(fontSize);
    VRELLIN_FIELD(minFontSize);
}

VRELLIN_COMPONENT(WordsIntervalAdapter) {}

void InputHistory::Clear() {
    historyHead = 0;
    historyCount = 0;
    currentIndex = -1;
}

void InputHistory::AddHistory(std::string text, int caretPos) {
    // Writes to the slot after the newest state. With the head at 3 and all 25 slots in use, (3 +
    // 25) % 25 is 3, so the oldest state is overwritten and the head moves on to 4.
    historyStates[static_cast<std::size_t>((historyHead + historyCount) % MAX_HISTORY)] = {std::move(text), caretPos};
    if (historyCount < MAX_HISTORY)
        ++historyCount;
    else
        historyHead = (historyHead + 1) % MAX_HISTORY;
}

// Has to run before AddHistory, which appends after the last counted state. With five states and
// two undos the index is 2, so the count becomes 3 and the new change takes the place of state 3.
void InputHistory::DropRedoStates() {
    if (currentIndex == -1)
        return;
    historyCount = currentIndex + 1;
    currentIndex = -1;
}

const InputHistory::HistoryState* InputHistory::Undo() {
    // A single state is the text the edit began with, so there is nothing before it.
    if (historyCount <= 1)
        return nullptr;
    // The newest state is already on screen, so the first undo shows the one before it: state 2 of
    // the four numbered 0 to 3.
    int target = historyCount - 2;
    if (currentIndex != -1) {
        if (currentIndex == 0)
            return nullptr;
        target = currentIndex - 1;
    }
    currentIndex = target;
    return &At(target);
}

const InputHistory::HistoryState* InputHistory::Redo() {
    if (currentIndex == -1 || currentIndex >= historyCount - 1)
        return nullptr;
    // A redo that reaches the newest state leaves the index at `historyCount - 1` rather than -1;
    // the next undo goes to `historyCount - 2` in both cases.
    ++currentIndex;
    return &At(currentIndex);
}

void InputFieldAdvanceHelper::Awake() {
    if (!inputField)
        inputField = GetComponent<engine::InputField>();
    if (!inputField)
        return;
    lastText = inputField->Text();
    shortenDoubleClickDelay();
    inputField->onSelect.Add(*this, &InputFieldAdvanceHelper::onSelect);
    inputField->onValueChanged.Add(*this, &InputFieldAdvanceHelper::onValueChanged);
    inputField->onEndEdit.Add(*this, &InputFieldAdvanceHelper::onEndEdit);
}

// A setting that is missing or throws is only logged, so Awake still goes on to add its listeners.
void InputFieldAdvanceHelper::shortenDoubleClickDelay() {
    try {
        if (!engine::Loader::SetField(*inputField, "doubleClickDelay", fmt::format("{}", DoubleClickDelay)))
            engine::Log::Warning("{}: the text field has no setting 'doubleClickDelay'; its own delay stays",
                                 GetGameObject().Path());
    } catch (const std::exception& failure) {
        engine::Log::Error("{}: {}", GetGameObject().Path(), failure.what());
    }
}

void InputFieldAdvanceHelper::OnDestroy() {
    if (!inputField)
        return;
    inputField->onSelect.Remove(*this, &InputFieldAdvanceHelper::onSelect);
    inputField->onValueChanged.Remove(*this, &InputFieldAdvanceHelper::onValueChanged);
    inputField->onEndEdit.Remove(*this, &InputFieldAdvanceHelper::onEndEdit);
}

void InputFieldAdvanceHelper::attach(const std::string& action, Listener listener) {
    auto* services = novel::ServiceContainer::Current();
    auto* input = services ? services->TryGet<novel::IInputService>() : nullptr;
    auto* sampler = input ? input->GetSampler(action) : nullptr;
    // Without services, an input service or a sampler for the action, the shortcut stays
    // unattached until the component is next enabled.
    if (!sampler)
        return;
    sampler->onEnd.Add(*this, listener);
    // Keeps the sampler itself, so OnDisable removes the listener from the same one without a new
    // lookup. The pointer does not own it: the sampler must live until then.
    attached.emplace_back(sampler, listener);
}

bool InputFieldAdvanceHelper::editing() const {
    return inputField && inputField->IsFocused() && !isProcessingHistory;
}

void InputFieldAdvanceHelper::onUndoInput() {
    if (editing())
        Undo();
}

void InputFieldAdvanceHelper::onRedoInput() {
    if (editing())
        Redo();
}

void InputFieldAdvanceHelper::OnEnable() {
    attach(undoActionReference, &InputFieldAdvanceHelper::onUndoInput);
    attach(redoActionReference, &InputFieldAdvanceHelper::onRedoInput);
}

void InputFieldAdvanceHelper::OnDisable() {
    for (auto [sampler, listener] : attached)
        sampler->onEnd.Remove(*this, listener);
    attached.clear();
}

void InputFieldAdvanceHelper::onSelect(const std::string& text) {
    history.Clear();
    isProcessingHistory = false;
    lastText = text;
    isUserEditing = true;
    isFirstInput = true;
    // The text at selection is the state that undo stops at. Its caret of 0 is provisional, and
    // the first change replaces it.
    history.AddHistory(text, 0);
}

void InputFieldAdvanceHelper::onValueChanged(const std::string& text) {
    // Leaves out changes made by an undo or redo, changes outside an edit, and reports that bring
    // no new text.
    if (isProcessingHistory || !isUserEditing || text == lastText)
        return;
    const int caret = inputField->CaretPosition();
    if (isFirstInput && history.Count() > 0) {
        // The first change tells where the edit began: the caret as it stood before it.
        const auto lastLength = static_cast<int>(engine::DecodeUtf8(lastText).size());
        const auto newLength = static_cast<int>(engine::DecodeUtf8(text).size());
        // Typing or deleting just before the caret moves it by the change in length, so taking
        // that off gives its earlier place. When "ab" becomes "axb" with the caret at 2, the
        // result is 2 + 2 - 3 = 1. The lengths count decoded characters, since bytes would put the
        // caret wrong after non-ASCII text.
        history.At(0) = {lastText, lastLength + caret - newLength};
        isFirstInput = false;
    }
    history.DropRedoStates();
    history.AddHistory(text, caret);
    lastText = text;
}

void InputFieldAdvanceHelper::onEndEdit(const std::string&) {
    // Text set by code from here until the next selection is not recorded.
    isUserEditing = false;
    history.Clear();
}

void InputFieldAdvanceHelper::Undo() {
    if (auto* state = history.Undo())
        apply(*state);
}

void InputFieldAdvanceHelper::Redo() {
    if (auto* state = history.Redo())
        apply(*state);
}

void InputFieldAdvanceHelper::apply(const InputHistory::HistoryState& state) {
    // The field reports the text set here as a change, which is no step of the player's.
    isProcessingHistory = true;
    // Lowers the flag on every way out, also when SetText throws. Left up, it would stop both
    // recording and shortcuts until the next selection.
    struct Processed {
        bool& flag;
        ~Processed() { flag = false; }
    } processed{isProcessingHistory};
    // A copy, because `state` refers to a slot of the ring, and slots are reused.
    const auto shown = state;
    inputField->SetText(shown.text);
    const int length = static_cast<int>(engine::DecodeUtf8(shown.text).size());
    inputField->SetCaretPosition(std::min(shown.caretPosition, length));
    // The next change is compared with the text now shown, not with the text before the step.
    lastText = shown.text;
}

void HidePlaceHolderOnSelect::Awake() {
    inputField = GetComponent<engine::InputField>();
    if (!inputField)
        return;
    inputField->onSelect.Add(*this, &HidePlaceHolderOnSelect::onSelect);
    inputField->onDeselect.Add(*this, &HidePlaceHolderOnSelect::onDeselect);
}

void HidePlaceHolderOnSelect::OnDestroy() {
    if (!inputField)
        return;
    inputField->onSelect.Remove(*this, &HidePlaceHolderOnSelect::onSelect);
    inputField->onDeselect.Remove(*this, &HidePlaceHolderOnSelect::onDeselect);
}

void HidePlaceHolderOnSelect::onSelect(const std::string&) {
    if (auto* hint = inputField->placeholder.Get())
        hint->GetGameObject().SetActive(false);
}

void HidePlaceHolderOnSelect::onDeselect(const std::string& text) {
    if (auto* hint = inputField->placeholder.Get(); hint && text.empty())
        hint->GetGameObject().SetActive(true);
}

namespace {
novel::LocalizationService* localization() {
    auto* services = novel::ServiceContainer::Current();
    return services ? services->TryGet<novel::LocalizationService>() : nullptr;
}
} // namespace

void WordsIntervalAdapter::OnEnable() {
    auto* l10n = localization();
    if (!l10n)
        return;
    // The callback holds a handle instead of `this`, so it does nothing once the component is
    // gone.
    engine::Handle<WordsIntervalAdapter> self(this);
    localeTask = l10n->AddChangeLocaleTask(0, [self](const std::string& locale) {
        if (self)
            self->Apply(locale);
        return engine::CompletedTask();
    });
    // Takes up the locale selected now, without waiting for a change.
    ApplyCurrentLanguageSettings();
}

void WordsIntervalAdapter::OnDisable() {
    // A `localeTask` of 0 means that none was added, as when OnEnable found no localization
    // service.
    if (auto* l10n = localization(); l10n && localeTask)
        l10n->RemoveChangeLocaleTask(localeTask);
    localeTask = 0;
}

void WordsIntervalAdapter::ApplyCurrentLanguageSettings() {
    if (auto* l10n = localization())
        Apply(l10n->SelectedLocale());
}

void WordsIntervalAdapter::Apply(const std::string& locale) {
    auto* label = GetComponent<engine::Label>();
    // A locale already applied is skipped, so edits to its option show only after another locale's
    // option has been applied in between.
    if (!label || locale.empty() || locale == lastAppliedLanguage)
        return;
    for (auto* option : GetComponentsInChildren<OverwriteOption>(true)) {
        if (option->language != locale)
            continue;
        if (option->overwriteInterval) {
            label->style.characterSpacing = option->charSpacing;
            label->style.lineSpacing = option->lineSpacing;
            label->paragraphSpacing = option->paragraphSpacing;
        }
        if (option->overwriteSize) {
            label->autoSize = option->autoSize;
            label->fontSize = option->fontSize;
            if (option->autoSize)
                label->minSize = option->minFontSize;
        }
        // Set only when an option matched. A locale without one therefore leaves the earlier name
        // here, and going back to that earlier locale returns early, which is right because the
        // label still has its values.
        lastAppliedLanguage = locale;
        // The first option for the locale decides; a second one for the same locale is not read.
        return;
    }
}
