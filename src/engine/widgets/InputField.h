#pragma once

#include "engine/Delegate.h"
#include "engine/assets/FieldReaders.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/Selectable.h"

#include <optional>
#include <string>

namespace engine {

class Label;
class InputCaret;

/// How Enter ends a line: it submits a one-line field, submits a many-line one too, or starts a new line in it.
enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

/// A field the player types into: a caret, a selection by mouse or shift and the arrows, cut, copy and paste, a
/// limit counted in UTF-16 units, and the input method's composing text shown underlined at the caret until it is
/// committed, and a second press on a word soon after the first selects the word. Its label shows the text raw,
/// whatever markup it holds. Positions count code points.
class InputField : public Selectable,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public ISubmitHandler {
public:
    Handle<Label> textComponent;
    /// Shown while the field is empty.
    Handle<Graphic> placeholder;
    /// In UTF-16 units; 0 for none.
    int characterLimit = 0;
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    Color selectionColor{0.66f, 0.81f, 1, 0.75f};
    float caretWidth = 3;

    /// Each of these is called with the field's text.
    Delegate<const std::string&> onValueChanged;
    Delegate<const std::string&> onEndEdit;
    Delegate<const std::string&> onSubmit;
    Delegate<const std::string&> onSelect;
    Delegate<const std::string&> onDeselect;

    const std::string& Text() const { return text; }
    /// Cut to the limit; the caret goes to the end.
    void SetText(std::string value) { replaceAll(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { replaceAll(std::move(value), false); }
    /// What the input method is composing, not yet part of the text.
    const std::string& CompositionText() const { return composition; }

    int CaretPosition() const { return focus; }
    void SetCaretPosition(int position) { SetSelection(position, position); }
    int SelectionAnchor() const { return anchor; }
    /// The end of the selection the caret is at.
    int SelectionFocus() const { return focus; }
    void SetSelection(int anchorPosition, int focusPosition);
    std::string SelectedText() const;

    bool IsFocused() const { return focused; }
    /// Takes the caret: keys type into the field and the input method is on.
    void ActivateInputField();
    void DeactivateInputField();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    void OnPointerDown(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override {}
    void OnSelect() override;
    void OnDeselect() override;
    void OnSubmit() override;

private:
    VRELLIN_DESCRIBED(InputField);
    friend class InputCaret;

    void bindLabel();
    /// Whether this press follows the last one closely enough, on the same word, to be a double click.
    bool isDoubleClick(int at);
    void replaceAll(std::string value, bool notify);
    void key(const struct KeyChanged& change);
    /// Puts `typed` in place of the selection, as much as the limit lets in.
    void insert(std::u32string typed);
    void eraseSelection();
    void changed();
    void show();
    void copy();
    void submit();
    int positionAt(glm::vec2 world);
    int lineAbove(int position, int lines);
    int lineStart(int position) const;
    int lineEnd(int position) const;
    int selectionMin() const { return std::min(anchor, focus); }
    int selectionMax() const { return std::max(anchor, focus); }

    std::string text;
    std::u32string value;
    std::string composition;
    int anchor = 0;
    int focus = 0;
    bool focused = false;
    bool endSent = false;
    Handle<InputCaret> caret;
    /// Seconds of real time within which a second press on a word selects it. A setting of the field, reached by
    /// its name.
    float doubleClickDelay = 0.5f;
    /// Real time of the last press, in seconds.
    std::optional<double> lastPress;
    int lastPressAt = 0;
};

/// Draws an input field's caret, selection and composing underline, just behind its label.
class InputCaret : public Graphic {
public:
    Handle<InputField> field;

protected:
    void Populate(Quads& quads, Color32 tint) override;
};

template <>
struct EnumNames<LineType> {
    static constexpr std::pair<std::string_view, LineType> values[] = {
        {"singleLine", LineType::SingleLine},
        {"multiLineSubmit", LineType::MultiLineSubmit},
        {"multiLineNewline", LineType::MultiLineNewline}};
};

} // namespace engine
