/*
 * Edits text fields through queued taps, keys, typed text and input method events, and checks the
 * text, the caret, the selection and what listeners hear. The fixture installs a fake clipboard
 * and a fake text input host before it creates the field, so cut, paste and focus can be observed
 * without the real system. Tests that need no tap call ActivateInputField to take the caret
 * directly.
 */
#include "WidgetInput.h"

#include "engine/input/TextInput.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"

#include <string>
#include <vector>

namespace engine {
namespace {

class FakeClipboard : public IClipboard {
public:
    std::string held;
    std::string GetText() override { return held; }
    void SetText(std::string_view text) override { held = text; }
};

class FakeTextInput : public ITextInputHost {
public:
    // Keeps the calls in order, so a test sees a missing stop or a second start.
    std::vector<std::string> calls;
    void StartTextInput(const Rect&) override { calls.push_back("start"); }
    void StopTextInput() override { calls.push_back("stop"); }
};

/// A one-line field 800 wide at (600, 500), with a label and a placeholder, on a fake clipboard and input method.
class InputFieldTest : public testing::WidgetInputTest {
protected:
    InputFieldTest() {
        IClipboard::Install(&clipboard);
        ITextInputHost::Install(&host);
        auto& object = Box(root, "Name", {600, 500}, {800, 80});
        // The text is 20 narrower than the field, so it runs from x 210 to 990 inside a box from
        // 200 to 1000.
        auto& text = testing::AddWidget(object, "Text", *Anchors::FromName("stretch"), {-20, 0});
        label = &text.AddComponent<Label>();
        label->style.size = 40;
        label->wrap = false;
        auto& hint = testing::AddWidget(object, "Placeholder", *Anchors::FromName("stretch"), {-20, 0});
        field = &object.AddComponent<InputField>();
        field->textComponent = label;
        field->placeholder = &hint.AddComponent<Label>();
        changes = field->onValueChanged.Listen([this](const std::string& text) { heard.push_back(text); });
        Frame();
    }
    void TearDown() override {
        // The base goes first, so the scene ends while the fakes are still installed. After that,
        // the global pointers to this fixture's members are cleared.
        WidgetInputTest::TearDown();
        IClipboard::Install(nullptr);
        ITextInputHost::Install(nullptr);
    }
    void Type(std::string text) { Frame({TextTyped{std::move(text)}}); }
    void Chord(Key modifier, Key key) {
        // The modifier goes down before the key and comes up after it, so the key's whole press
        // happens under the modifier.
        Frame({KeyChanged{modifier, true}, KeyChanged{key, true}});
        Frame({KeyChanged{key, false}, KeyChanged{modifier, false}});
    }

    FakeClipboard clipboard;
    FakeTextInput host;
    Label* label;
    InputField* field;
    Subscription changes;
    std::vector<std::string> heard;
};

TEST_F(InputFieldTest, ATapTakesTheCaretAndTypingEditsAtIt) {
    Tap({600, 500});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(Input::Instance().typing);
    Type("burnt <b>");
    // Left puts the caret before the closing bracket, so Backspace takes the b and the x lands in
    // its place.
    Press(Key::Left);
    Press(Key::Backspace);
    Type("x");
    EXPECT_EQ(field->Text(), "burnt <x>");
    EXPECT_EQ(label->text, "burnt <x>");
    EXPECT_FALSE(label->richText) << "markup a player types is shown as typed";
    EXPECT_FALSE(field->placeholder->Enabled());
    // The first text, the Backspace and the x make three changes; moving the caret makes none.
    EXPECT_EQ(heard.size(), 3u);

    std::string ended;
    auto end = field->onEndEdit.Listen([&](const std::string& text) { ended = text; });
    Press(Key::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Input::Instance().typing);
    EXPECT_EQ(ended, "burnt <x>");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"start", "stop"}));
    Type("lost");
    EXPECT_EQ(field->Text(), "burnt <x>") << "no caret, no typing";
}

TEST_F(InputFieldTest, TheInputMethodComposesUnderlinedAtTheCaretUntilItCommits) {
    field->SetText("面包");
    field->ActivateInputField();
    field->SetCaretPosition(1);
    // Drops anything reported while the text was set up, so that what follows is due to composing
    // alone.
    heard.clear();
    Frame({TextComposed{"jiao", 4}});
    EXPECT_EQ(label->text, "面jiao包");
    EXPECT_EQ(field->Text(), "面包") << "composing is not yet typing";
    EXPECT_TRUE(heard.empty());
    Frame({KeyChanged{Key::Backspace, true}});
    EXPECT_EQ(field->Text(), "面包") << "the input method's keys are its own";

    // A commit comes as an empty composition followed by the typed text. Listeners hear one
    // change, with the finished text.
    Frame({TextComposed{"", 0}, TextTyped{"焦"}});
    EXPECT_EQ(field->Text(), "面焦包");
    EXPECT_EQ(label->text, "面焦包");
    EXPECT_EQ(field->CaretPosition(), 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"面焦包"}));
}

TEST_F(InputFieldTest, ShiftArrowsSelectAndPasteReplacesTheSelection) {
    field->SetText("the burnt loaf");
    field->ActivateInputField();
    Press(Key::Home);
    // Shift stays down until its release is pushed, so the three Right presses in later frames all
    // extend the selection.
    Frame({KeyChanged{Key::LeftShift, true}});
    for (int i = 0; i < 3; ++i)
        Press(Key::Right);
    Frame({KeyChanged{Key::LeftShift, false}});
    EXPECT_EQ(field->SelectedText(), "the");
    Chord(Key::LeftCtrl, Key::X);
    EXPECT_EQ(clipboard.held, "the");
    // The cut left the caret at the start with nothing selected, so the new clipboard text goes in
    // before " burnt loaf".
    clipboard.held = "一个";
    Chord(Key::LeftCtrl, Key::V);
    EXPECT_EQ(field->Text(), "一个 burnt loaf");

    // A drag with the mouse selects from the press to where the pointer is.
    Drag({210, 500}, {1100, 500});
    // The drag begins at the left edge of the text and ends at 1100, past the field's right edge
    // at 1000, so it covers the whole text.
    EXPECT_EQ(field->SelectedText(), "一个 burnt loaf");
}

// Two presses on a word within the delay select it, in Chinese by its words too; slower presses only move the caret.
TEST_F(InputFieldTest, ADoubleClickWithinTheDelaySelectsTheWordUnderIt) {
    // Gives the centre of a character in world space. Cells are measured from the corner of the
    // label's rectangle, hence the added min. The layout is read at each call, so it belongs to
    // the text set last.
    const auto onCharacter = [&](int index) {
        const auto& cell = label->Layout().characters[static_cast<std::size_t>(index)].cell;
        return label->Rect().TransformPoint(cell.Center() + label->Rect().LocalRect().min);
    };
    // Each case gives the text, the character tapped, the pause in seconds and the word expected.
    // At 60 frames a second, 0.3 s is 18 frames and 0.7 s is 42, and the delay for a double click
    // lies between them.
    for (auto [text, index, gap, selected] : {std::tuple{"the burnt loaf", 6, 0.3, "burnt"},
                                              {"the burnt loaf", 8, 0.0, "burnt"},
                                              {"the burnt loaf", 6, 0.7, ""},
                                              {"烤焦的面包", 3, 0.3, "面包"}}) {
        field->SetText(text);
        // About 0.67 s pass, so the last tap of one case does not pair with the first tap of the
        // next.
        RunFrames(40);
        Tap(onCharacter(index));
        RunFrames(static_cast<int>(gap * 60));
        Tap(onCharacter(index));
        EXPECT_EQ(field->SelectedText(), selected) << text << " after " << gap << " s";
    }
    Tap(onCharacter(2));
    EXPECT_EQ(field->SelectedText(), "") << "a third press starts over";
}

TEST_F(InputFieldTest, TheLimitCountsUtf16UnitsAndNeverSplitsACharacter) {
    field->characterLimit = 5;
    field->ActivateInputField();
    Type("焦面");
    // Two units are taken, so the first face brings them to 4. The second would make 6, over the
    // limit of 5, and is dropped whole.
    Type("😀😀"); // two units each
    EXPECT_EQ(field->Text(), "焦面😀") << "the second face would take a sixth unit";
    Type("ab");
    EXPECT_EQ(field->Text(), "焦面😀a");
    field->SetSelection(0, 1);
    // Replacing one character frees one unit. The b takes it, and the c no longer fits: 1 + 1 + 2
    // + 1 = 5.
    Type("bc");
    EXPECT_EQ(field->Text(), "b面😀a") << "what replaces the selection still counts";
    // The limit also cuts text set from code, here from six characters to five.
    field->SetText("焦面包焦面包");
    EXPECT_EQ(field->Text(), "焦面包焦面");
}

TEST_F(InputFieldTest, AManyLineFieldBreaksOnEnterAndMovesBetweenLines) {
    field->lineType = LineType::MultiLineNewline;
    // The fixture's field is 80 high, so it is made taller to give two lines of size 40 room.
    testing::RectOf(field->GetGameObject()).sizeDelta.y = 200;
    field->ActivateInputField();
    Type("焦面包");
    Press(Key::Enter);
    Type("故意");
    EXPECT_EQ(field->Text(), "焦面包\n故意");
    Frame();
    Press(Key::Up);
    // The line break is at index 3, so 故意 takes 4 and 5 and the caret stands at 6, two characters
    // into its line. Two characters into the line above is position 2.
    EXPECT_EQ(field->CaretPosition(), 2) << "below the end of 故意 lies the end of 焦面";
    Press(Key::Down);
    EXPECT_EQ(field->CaretPosition(), 6);
    Press(Key::Home);
    // Home goes to the start of the caret's own line, just after the break, and not to the start
    // of the text.
    EXPECT_EQ(field->CaretPosition(), 4);
}

TEST_F(InputFieldTest, ACopyOfAFieldTypesOnItsOwnAndTakesTheCaretFromTheOther) {
    field->ActivateInputField();
    GameObject& copy = field->GetGameObject().Clone(&root);
    testing::RectOf(copy).localPosition.y = 300;
    auto* second = copy.GetComponent<InputField>();
    Frame();
    second->ActivateInputField();
    EXPECT_FALSE(field->IsFocused());
    Type("焦");
    EXPECT_EQ(second->Text(), "焦");
    // Shows that the copied field writes to the label inside the copy and not to the one it was
    // cloned from.
    EXPECT_EQ(copy.Find("Text")->GetComponent<Label>()->text, "焦");
    EXPECT_EQ(field->Text(), "");
    int carets = 0;
    // The original was active when it was cloned, so its caret could have been copied, doubled or
    // lost. Counting carets among the direct children of both objects would show that.
    for (GameObject* object : {&field->GetGameObject(), &copy})
        for (GameObject* child : object->Children())
            carets += child->GetComponent<InputCaret>() != nullptr;
    EXPECT_EQ(carets, 2) << "one each, the original's kept";
}

} // namespace
} // namespace engine
