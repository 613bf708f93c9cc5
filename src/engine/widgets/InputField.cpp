/*
 * Edits text with keyboard, pointer and input method, and draws the caret, selection and composing
 * underline in a separate graphic beside the label. The text being edited is `value`, held as
 * whole code points; `text` is its UTF-8 copy, and anchor and focus are positions in `value`.
 * Typing and erasing pass through insert or eraseSelection into changed, which updates the label
 * before telling listeners. Being selected activates the field, and losing the selection ends the
 * edit. Pointer and vertical moves read the label's layout, so the label has to show the current
 * text first.
 */
#include "engine/widgets/InputField.h"

#include "engine/assets/Reflection.h"
#include "engine/async/Scheduler.h"
#include "engine/input/Input.h"
#include "engine/input/TextInput.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Unicode.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Label.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace engine {

VRELLIN_COMPONENT(InputField) {
    VRELLIN_INHERIT(Selectable);
    VRELLIN_FIELD(text);
    VRELLIN_FIELD(textComponent);
    VRELLIN_FIELD(placeholder);
    VRELLIN_FIELD(characterLimit);
    VRELLIN_FIELD(lineType);
    VRELLIN_FIELD(readOnly);
    VRELLIN_FIELD(caretColor);
    VRELLIN_FIELD(selectionColor);
    VRELLIN_FIELD(caretWidth);
    VRELLIN_FIELD(onValueChanged);
    VRELLIN_FIELD(onEndEdit);
    VRELLIN_FIELD(onSubmit);
    VRELLIN_FIELD(onSelect);
    VRELLIN_FIELD(onDeselect);
    VRELLIN_FIELD(doubleClickDelay);
    VRELLIN_METHOD(SetText);
}

VRELLIN_COMPONENT(InputCaret) {
    VRELLIN_INHERIT(Graphic);
    VRELLIN_FIELD(field);
}

namespace {

// Characters above 0xFFFF take a surrogate pair in UTF-16, and characterLimit counts these units
// rather than characters.
int utf16Units(char32_t c) {
    return c > 0xFFFF ? 2 : 1;
}

std::size_t utf16Length(std::u32string_view text) {
    std::size_t units = 0;
    for (char32_t c : text)
        units += static_cast<std::size_t>(utf16Units(c));
    return units;
}

/// The longest start of `text` that fits in `room` UTF-16 units, never half a character.
std::u32string fitting(std::u32string text, std::size_t room) {
    // With room 2, "a" followed by an emoji keeps only "a": the emoji needs units 2 and 3, so the
    // whole character is dropped.
    std::size_t units = 0;
    std::size_t keep = 0;
    while (keep < text.size() && units + static_cast<std::size_t>(utf16Units(text[keep])) <= room)
        units += static_cast<std::size_t>(utf16Units(text[keep++]));
    text.resize(keep);
    return text;
}

} // namespace

void InputField::Awake() {
    Selectable::Awake();
    // The initial text is cut to the limit silently: no onValueChanged is sent, and the caret
    // starts at the end.
    value = DecodeUtf8(text);
    if (characterLimit > 0)
        value = fitting(value, static_cast<std::size_t>(characterLimit));
    text = EncodeUtf8(value);
    anchor = focus = static_cast<int>(value.size());
    show();
}

// The label may be given after the field wakes, so the caret is made on first sight of it. A copy of a field
// comes with a copy of its caret, which it takes over.
void InputField::bindLabel() {
    Label* label = textComponent.Get();
    if (!label)
        return;
    GameObject& labelObject = label->GetGameObject();
    GameObject* parent = labelObject.Parent();
    // show calls this each frame, so a caret already bound beside the label ends the work here. A
    // label moved to another parent fails the test and gets a caret there.
    if (caret && caret->field.Get() == this && caret->GetGameObject().Parent() == parent)
        return;
    if (parent)
        for (GameObject* sibling : parent->Children())
            if (auto* found = sibling->GetComponent<InputCaret>(); found && found->field.Get() == this) {
                caret = found;
                return;
            }
    if (InputCaret* old = caret.Get(); old && old->field.Get() == this)
        Destroy(old->GetGameObject());
    // Players' texts are shown as typed.
    label->richText = false;
    GameObject& caretObject = parent ? GameObject::Create("Caret", *parent) : GameObject::Create("Caret");
    auto& rect = caretObject.AddComponent<RectTransform>();
    // The caret draws from the label's character cells, so its rectangle must match the label's or
    // the boxes would land beside the text. The copy is made once, here.
    const auto& labelRect = label->Rect();
    rect.anchors = labelRect.anchors;
    rect.pivot = labelRect.pivot;
    rect.sizeDelta = labelRect.sizeDelta;
    rect.localPosition = labelRect.localPosition;
    caretObject.SetSiblingIndex(labelObject.SiblingIndex());
    auto& drawn = caretObject.AddComponent<InputCaret>();
    drawn.field = this;
    drawn.raycastTarget = false;
    caret = &drawn;
}

// A field leaves the caret when it is disabled, and a copy of a field never starts with it.
void InputField::OnEnable() {
    Selectable::OnEnable();
    focused = false;
    composition.clear();
}

void InputField::OnDisable() {
    // Ending the edit first sends onEndEdit and onDeselect, clears the typing flag and stops the
    // host's text input.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::replaceAll(std::string newText, bool notify) {
    std::u32string decoded = DecodeUtf8(newText);
    if (characterLimit > 0)
        decoded = fitting(std::move(decoded), static_cast<std::size_t>(characterLimit));
    if (lineType == LineType::SingleLine)
        std::erase_if(decoded, [](char32_t c) { return c == U'\n' || c == U'\r'; });
    const bool differs = decoded != value;
    value = std::move(decoded);
    text = EncodeUtf8(value);
    // The caret goes to the end even when the text is unchanged; listeners hear only of a real
    // difference.
    anchor = focus = static_cast<int>(value.size());
    show();
    if (differs && notify)
        onValueChanged(text);
}

void InputField::SetSelection(int anchorPosition, int focusPosition) {
    const int length = static_cast<int>(value.size());
    // Callers may pass positions just outside the text, such as focus - 1 at the start; clamping
    // makes them valid. The anchor stays put while focus moves, so either may be the larger.
    anchor = std::clamp(anchorPosition, 0, length);
    focus = std::clamp(focusPosition, 0, length);
}

std::string InputField::SelectedText() const {
    return EncodeUtf8(std::u32string_view(value).substr(static_cast<std::size_t>(selectionMin()),
                                                        static_cast<std::size_t>(selectionMax() - selectionMin())));
}

void InputField::ActivateInputField() {
    if (focused || !IsActiveAndEnabled() || !IsInteractable())
        return;
    // One field has the caret at a time: selecting this one takes it from any other, and comes back here.
    if (EventSystem::Instance().Selected() != &GetGameObject()) {
        // Select can come back through OnSelect into this method, with the selection now matching.
        // The inner call then does the whole activation, and going on would send onSelect twice.
        Select();
        if (focused)
            return;
    }
    focused = true;
    endSent = false;
    Input::Instance().typing = true;
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    ITextInputHost::Current().StartTextInput(rect ? rect->WorldBounds() : engine::Rect{});
    onSelect(text);
}

void InputField::DeactivateInputField() {
    if (!focused)
        return;
    // Cleared before the listeners run, so a listener that deactivates the field again returns at
    // once.
    focused = false;
    composition.clear();
    Input::Instance().typing = false;
    ITextInputHost::Current().StopTextInput();
    show();
    if (!endSent)
        onEndEdit(text);
    onDeselect(text);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnSubmit() {
    ActivateInputField();
}

void InputField::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (!IsInteractable())
        return;
    ActivateInputField();
    const int at = positionAt(event.position);
    if (isDoubleClick(at)) {
        auto [first, last] = WordAt(value, at);
        SetSelection(first, last);
        return;
    }
    // With Shift held the old anchor stays and the press only moves focus, extending the
    // selection.
    SetSelection(Input::Instance().IsShiftHeld() ? anchor : at, at);
}

bool InputField::isDoubleClick(int at) {
    const double now = Time::RealNow().count();
    // With a delay of 0.3, presses at 1.0 and 1.2 in one word count as double; the time is then
    // forgotten, so one at 1.3 is a first press again.
    const bool twice = lastPress && now - *lastPress <= doubleClickDelay && !Input::Instance().IsShiftHeld() &&
                       WordAt(value, at) == WordAt(value, lastPressAt);
    // A third press starts counting again.
    lastPress = twice ? std::nullopt : std::optional(now);
    lastPressAt = at;
    return twice;
}

void InputField::OnBeginDrag(PointerEventData& event) {
    OnDrag(event);
}

void InputField::OnDrag(PointerEventData& event) {
    if (focused)
        SetSelection(anchor, positionAt(event.position));
}

void InputField::Update() {
    if (!focused)
        return;
    for (const InputEvent& event : Input::Instance().Events()) {
        // An earlier event may have ended the edit, as Enter or Escape can; the rest of the
        // frame's events are then not typed here.
        if (!focused)
            break;
        if (const auto* change = std::get_if<KeyChanged>(&event); change && change->down)
            key(*change);
        else if (const auto* typed = std::get_if<TextTyped>(&event)) {
            composition.clear();
            insert(DecodeUtf8(typed->text));
        } else if (const auto* composed = std::get_if<TextComposed>(&event))
            composition = readOnly ? "" : composed->text;
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // Composition changes in Update do not refresh the label themselves, so this does it each
    // frame.
    show();
}

void InputField::key(const KeyChanged& change) {
    // While the input method composes, the keys are its own.
    if (!composition.empty())
        return;
    const bool shift = Input::Instance().IsShiftHeld();
    const bool ctrl = Input::Instance().IsCtrlHeld();
    const int length = static_cast<int>(value.size());
    auto moveTo = [&](int position) {
        if (shift)
            SetSelection(anchor, position);
        else
            SetCaretPosition(position);
    };
    switch (change.key) {
    case Key::Backspace:
        // With nothing selected, one character is selected first and erased as a selection: caret
        // 3 gives anchor 2 and focus 3, and both end at 2.
        if (anchor == focus && focus > 0 && !readOnly)
            anchor = focus - 1;
        eraseSelection();
        break;
    case Key::Delete:
        if (anchor == focus && focus < length && !readOnly)
            anchor = focus + 1;
        eraseSelection();
        break;
    case Key::Left: moveTo(anchor != focus && !shift ? selectionMin() : focus - 1); break;
    case Key::Right: moveTo(anchor != focus && !shift ? selectionMax() : focus + 1); break;
    case Key::Up:
    case Key::Down:
        if (lineType != LineType::SingleLine)
            moveTo(lineAbove(focus, change.key == Key::Up ? -1 : 1));
        break;
    // Home and End go by line breaks in the text, Up and Down by the laid-out lines, which also
    // change where the label wraps.
    case Key::Home: moveTo(ctrl ? 0 : lineStart(focus)); break;
    case Key::End: moveTo(ctrl ? length : lineEnd(focus)); break;
    case Key::A:
        if (ctrl)
            SetSelection(0, length);
        break;
    case Key::C:
        if (ctrl)
            copy();
        break;
    case Key::X:
        if (ctrl && !readOnly) {
            copy();
            eraseSelection();
        }
        break;
    case Key::V:
        if (ctrl)
            insert(DecodeUtf8(IClipboard::Current().GetText()));
        break;
    case Key::Enter:
        if (lineType == LineType::MultiLineNewline)
            insert(U"\n");
        else
            submit();
        break;
    case Key::Escape: DeactivateInputField(); break;
    default: break;
    }
}

void InputField::copy() {
    if (anchor != focus)
        IClipboard::Current().SetText(SelectedText());
}

void InputField::submit() {
    onSubmit(text);
    onEndEdit(text);
    // Tells DeactivateInputField that onEndEdit has gone out, leaving it only onDeselect to send.
    endSent = true;
    DeactivateInputField();
}

void InputField::eraseSelection() {
    if (readOnly || anchor == focus)
        return;
    value.erase(static_cast<std::size_t>(selectionMin()), static_cast<std::size_t>(selectionMax() - selectionMin()));
    anchor = focus = selectionMin();
    changed();
}

void InputField::insert(std::u32string typed) {
    if (readOnly)
        return;
    // Control characters go, tabs included. A carriage return is dropped for any line type, so a
    // pasted CR LF leaves one line feed where lines are allowed, and nothing in a single line
    // field.
    std::erase_if(typed, [this](char32_t c) {
        const bool lineBreak = c == U'\n' || c == U'\r';
        return lineBreak ? lineType == LineType::SingleLine || c == U'\r' : c < 0x20 || c == 0x7F;
    });
    const bool replacing = anchor != focus;
    std::u32string kept = value;
    kept.erase(static_cast<std::size_t>(selectionMin()), static_cast<std::size_t>(selectionMax() - selectionMin()));
    // Room is counted after the selection is taken out: with limit 5 and "ell" selected in
    // "hello", "ho" uses 2, so typing "abcd" is cut to "abc" and gives "habco" with the caret at
    // 4.
    if (characterLimit > 0) {
        const std::size_t used = utf16Length(kept);
        const auto limit = static_cast<std::size_t>(characterLimit);
        typed = fitting(std::move(typed), used < limit ? limit - used : 0);
    }
    if (typed.empty() && !replacing)
        return;
    const int at = selectionMin();
    kept.insert(static_cast<std::size_t>(at), typed);
    value = std::move(kept);
    anchor = focus = at + static_cast<int>(typed.size());
    changed();
}

void InputField::changed() {
    // `text` and the label are updated first, so listeners read the new state.
    text = EncodeUtf8(value);
    show();
    onValueChanged(text);
}

// The position on the laid-out line `lines` away that is nearest across; past the first or last line, the start or
// the end of the text.
int InputField::lineAbove(int position, int lines) {
    Label* label = textComponent.Get();
    const int length = static_cast<int>(value.size());
    if (!label)
        return lines < 0 ? 0 : length;
    const auto& characters = label->Layout().characters;
    // Layout indexes serve as text positions only while the counts match; they differ while
    // composing text is shown in the label.
    if (characters.size() != value.size() || characters.empty())
        return lines < 0 ? 0 : length;
    int line = 0;
    float x = 0;
    if (position < length) {
        line = characters[static_cast<std::size_t>(position)].line;
        x = characters[static_cast<std::size_t>(position)].cell.min.x;
    } else if (characters.back().code == U'\n') {
        // After a final line break the caret is on a line without characters, one below the
        // break's own, at x 0.
        line = characters.back().line + 1;
    } else {
        line = characters.back().line;
        x = characters.back().cell.max.x;
    }
    const int target = line + lines;
    if (target < 0)
        return 0;
    int best = -1;
    float distance = 0;
    for (int i = 0; i < length; ++i) {
        const auto& character = characters[static_cast<std::size_t>(i)];
        if (character.line != target)
            continue;
        const float away = std::abs(character.cell.min.x - x);
        if (best < 0 || away < distance) {
            best = i;
            distance = away;
        }
        // The end of a line that does not break is a place too.
        if (character.code != U'\n' &&
            (i + 1 == length || characters[static_cast<std::size_t>(i + 1)].line != target) &&
            std::abs(character.cell.max.x - x) < distance) {
            best = i + 1;
            distance = std::abs(character.cell.max.x - x);
        }
    }
    if (best >= 0)
        return best;
    // A line below without characters, as after a final line break, leads to the end: in "ab\n",
    // Down from the first line gives 3.
    return target > line ? length : 0;
}

int InputField::lineStart(int position) const {
    // In "ab\ncd", position 4 goes back to 3, just after the break; lineEnd from 0 stops at 2,
    // just before it.
    while (position > 0 && value[static_cast<std::size_t>(position - 1)] != U'\n')
        --position;
    return position;
}

int InputField::lineEnd(int position) const {
    while (position < static_cast<int>(value.size()) && value[static_cast<std::size_t>(position)] != U'\n')
        ++position;
    return position;
}

void InputField::show() {
    bindLabel();
    if (Label* label = textComponent.Get()) {
        std::u32string shown = value;
        // Composing text goes only into the label, at the caret; `value` and `text` change when it
        // is committed.
        if (!composition.empty())
            shown.insert(static_cast<std::size_t>(focus), DecodeUtf8(composition));
        label->text = EncodeUtf8(shown);
    }
    if (Graphic* hint = placeholder.Get())
        hint->SetEnabled(value.empty() && composition.empty());
}

int InputField::positionAt(glm::vec2 world) {
    Label* label = textComponent.Get();
    if (!label)
        return static_cast<int>(value.size());
    show();
    const TextLayout& laid = label->Layout();
    const glm::vec2 point = label->Rect().InverseTransformPoint(world) - label->Rect().LocalRect().min;
    const auto& characters = laid.characters;
    if (characters.empty())
        return 0;
    // The line under the point, or the nearest one.
    int line = characters.back().line;
    // y grows upwards and lines run from the top, so the first cell whose bottom is at or below
    // the point gives its line; above the text that is the first line.
    for (const auto& character : characters)
        if (point.y >= character.cell.min.y) {
            line = character.line;
            break;
        }
    int position = -1;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i].line != line)
            continue;
        // The left half of a cell means before it, the right half after it. A line break counts as
        // before it wherever pressed, so a press beyond the line's end stays on that line.
        if (point.x < characters[i].cell.Center().x || characters[i].code == U'\n')
            return std::min(static_cast<int>(i), static_cast<int>(value.size()));
        position = static_cast<int>(i) + 1;
    }
    // Composing characters also have cells, so a position can exceed `value`.
    return std::clamp(position, 0, static_cast<int>(value.size()));
}

void InputCaret::Populate(Quads& quads, Color32) {
    InputField* owner = field.Get();
    Label* label = owner ? owner->textComponent.Get() : nullptr;
    if (!owner || !label || !owner->focused)
        return;
    const TextLayout& laid = label->Layout();
    const auto& characters = laid.characters;
    const glm::vec2 origin = Rect().LocalRect().min;
    auto box = [&](engine::Rect area, Color color) {
        area.min += origin;
        area.max += origin;
        AppendColorRect(quads, area, ToColor32(color.ToVec4() * glm::vec4{1, 1, 1, this->color.a}));
    };

    const int composing = static_cast<int>(DecodeUtf8(owner->composition).size());
    if (composing > 0) {
        for (int i = owner->focus; i < owner->focus + composing && i < static_cast<int>(characters.size()); ++i) {
            const auto& cell = characters[static_cast<std::size_t>(i)].cell;
            box({{cell.min.x, cell.min.y}, {cell.max.x, cell.min.y + 2}}, label->style.color);
        }
    } else {
        for (int i = owner->selectionMin(); i < owner->selectionMax() && i < static_cast<int>(characters.size()); ++i)
            box(characters[static_cast<std::size_t>(i)].cell, owner->selectionColor);
    }

    // The caret blinks, half a second on and half off, after the composing text.
    const int at = owner->focus + composing;
    // A selection replaces the caret. At 7.3 seconds the remainder 0.3 shows it; at 7.6 it is
    // hidden.
    if (owner->anchor != owner->focus || std::fmod(Time::RealNow().count(), 1.0) >= 0.5)
        return;
    engine::Rect cell;
    const float lineHeight = laid.fontSize > 0 ? laid.fontSize * 1.2f : 40;
    if (at < static_cast<int>(characters.size())) {
        // The caret stands on the left edge of the character after it or, at the end, on the right
        // edge of the last one.
        cell = characters[static_cast<std::size_t>(at)].cell;
        cell.max.x = cell.min.x;
    } else if (!characters.empty() && characters.back().code != U'\n') {
        cell = characters.back().cell;
        cell.min.x = cell.max.x;
    } else {
        // An empty field, or one that ends in a new line: the start of the line below the last.
        const float top = characters.empty() ? Rect().Size().y : characters.back().cell.min.y;
        cell = {{0, top - lineHeight}, {0, top}};
    }
    box({{cell.min.x - owner->caretWidth / 2, cell.min.y}, {cell.min.x + owner->caretWidth / 2, cell.max.y}},
        owner->caretColor);
}

} // namespace engine
