/*
 * Sends typed text and mouse events to an input field frame by frame and checks the undo history,
 * the caret, the placeholder and the double-click timing. The history belongs to one edit: it
 * grows with each change while the field is selected and is emptied when a click elsewhere ends
 * the edit. The last test stands apart and checks how a label takes its spacing and size from
 * per-locale rows.
 */
#include "UITest.h"

#include "ui/InputFieldAdvanceHelper.h"

#include "engine/input/InputEvent.h"
#include "engine/text/Unicode.h"

namespace {

class InputFieldHelperTest : public UITest {
protected:
    // Elsewhere sits 300 units below the field, well clear of its 80 units of height, so a click
    // there ends the edit.
    InputFieldHelperTest() {
        auto& root = Build(R"(<Node name="Form" transform="RectTransform" anchor="stretch" size="0,0">
  <Node name="Field" position="0,0" size="800,80">
    <Image/><InputField textComponent="Field/Text" placeholder="Field/Hint"/>
    <InputFieldAdvanceHelper/><HidePlaceHolderOnSelect/>
    <Node name="Text" anchor="stretch"><Label/></Node>
    <Node name="Hint" anchor="stretch"><Label text="名字"/></Node>
  </Node>
  <Node name="Elsewhere" position="0,-300" size="200,80"><Image/><Button/></Node>
</Node>)");
        field = root.Find("Field")->GetComponent<engine::InputField>();
        helper = root.Find("Field")->GetComponent<InputFieldAdvanceHelper>();
        hint = root.Find("Field/Hint");
        elsewhere = root.Find("Elsewhere");
    }
    // The whole string travels as one event in one frame, however many characters it has.
    void Type(std::string text) { Frame({engine::TextTyped{std::move(text)}}); }
    std::pair<std::string, int> Shown() const { return {field->Text(), field->CaretPosition()}; }

    engine::InputField* field = nullptr;
    InputFieldAdvanceHelper* helper = nullptr;
    engine::GameObject* hint = nullptr;
    engine::GameObject* elsewhere = nullptr;
};

TEST_F(InputFieldHelperTest, UndoAndRedoStepThroughEachChangeWithItsCaret) {
    field->SetText("abc");
    Click(field->GetGameObject());
    // Set after the click so that the click does not decide where the text goes. X lands between a
    // and b and moves the caret from 1 to 2.
    field->SetCaretPosition(1);
    Type("X");
    ASSERT_EQ(Shown(), (std::pair<std::string, int>{"aXbc", 2}));
    // The two states are the text before the edit and the text after X.
    ASSERT_EQ(helper->History().Count(), 2);

    helper->Undo();
    EXPECT_EQ(Shown(), (std::pair<std::string, int>{"abc", 1})) << "the caret goes back to where the edit began";
    helper->Undo();
    EXPECT_EQ(Shown(), (std::pair<std::string, int>{"abc", 1})) << "nothing is older";
    helper->Redo();
    EXPECT_EQ(Shown(), (std::pair<std::string, int>{"aXbc", 2}));
    helper->Redo();
    EXPECT_EQ(Shown(), (std::pair<std::string, int>{"aXbc", 2}));

    helper->Undo();
    // Undo has put the caret back at 1, so Y lands where X was. The redo state aXbc is dropped,
    // which leaves abc and aYbc.
    Type("Y");
    EXPECT_EQ(field->Text(), "aYbc");
    helper->Redo();
    EXPECT_EQ(field->Text(), "aYbc") << "a new change drops what was undone";
    EXPECT_EQ(helper->History().Count(), 2);
}

TEST_F(InputFieldHelperTest, TheHistoryHoldsTheLatestTwentyFiveStates) {
    Click(field->GetGameObject());
    // Thirty changes and the starting state make 31 states. With 25 kept, the oldest six go, so
    // undo ends at the text after change 6, which has six characters. Each character takes three
    // bytes in UTF-8, hence the decoding before the count.
    for (int i = 1; i <= 30; ++i)
        Type(i % 2 ? "焦" : "面");
    EXPECT_EQ(helper->History().Count(), InputHistory::MAX_HISTORY);
    // More undos than there are states, so the surplus ones also check that undo stops at the
    // oldest.
    for (int i = 0; i < 30; ++i)
        helper->Undo();
    EXPECT_EQ(engine::DecodeUtf8(field->Text()).size(), 6u) << "back no further than the text after the 6th change";

    Click(*elsewhere);
    EXPECT_EQ(helper->History().Count(), 0) << "ending the edit forgets it";
}

TEST_F(InputFieldHelperTest, ThePlaceholderHidesWhileTheFieldIsSelected) {
    Click(field->GetGameObject());
    EXPECT_FALSE(hint->ActiveSelf());
    Click(*elsewhere);
    EXPECT_TRUE(hint->ActiveSelf()) << "an empty field shows it again";
    Click(field->GetGameObject());
    Type("焦面包");
    Click(*elsewhere);
    EXPECT_FALSE(hint->ActiveSelf());
}

TEST_F(InputFieldHelperTest, TheFieldsDoubleClickIsQuicker) {
    field->SetText("the burnt loaf");
    auto& label = *field->textComponent;
    // Index 6 is the r of "burnt", inside the word that the double click should select.
    const auto& cell = label.Layout().characters[6].cell;
    // The cell is measured from the corner of the label's rectangle, so that corner is added
    // before the point is transformed.
    const glm::vec2 onBurnt = label.Rect().TransformPoint(cell.Center() + label.Rect().LocalRect().min);
    const auto press = [&] {
        Frame({engine::MouseMoved{onBurnt}, engine::KeyChanged{engine::Key::MouseLeft, true}});
        Frame({engine::KeyChanged{engine::Key::MouseLeft, false}});
    };
    // The limit between two clicks lies somewhere from 0.1 s to 0.3 s. The second of waiting
    // before each pair keeps it from joining the clicks before it.
    for (auto [gap, selected] : {std::pair{0.1, "burnt"}, {0.3, ""}}) {
        RunSeconds(1);
        press();
        RunSeconds(gap);
        press();
        EXPECT_EQ(field->SelectedText(), selected) << gap << " s apart";
    }
}

TEST_F(UITest, ALabelTakesTheSpacingAndSizeOfEachLocaleThatHasThem) {
    auto& object = Build(R"(<Node name="Title" transform="RectTransform"><Label text="焦面包"/><WordsIntervalAdapter/>
  <Node name="En"><OverwriteOption language="en" overwriteInterval="true" charSpacing="-2" lineSpacing="4" overwriteSize="true" autoSize="true" fontSize="40" minFontSize="24"/></Node>
  <Node name="Ja"><OverwriteOption language="ja" overwriteSize="true" fontSize="30"/></Node>
</Node>)");
    auto& label = *object.GetComponent<engine::Label>();
    auto& adapter = *object.GetComponent<WordsIntervalAdapter>();
    adapter.Apply("en");
    EXPECT_EQ(label.style.characterSpacing, -2);
    EXPECT_EQ(label.style.lineSpacing, 4);
    EXPECT_TRUE(label.autoSize);
    EXPECT_EQ(label.minSize, 24);
    // No row names es, so neither the label nor the last applied language changes.
    adapter.Apply("es");
    EXPECT_EQ(label.fontSize, 40) << "a locale without a row keeps the last one's settings";
    EXPECT_EQ(adapter.LastAppliedLanguage(), "en");
    // The ja row sets overwriteSize but not autoSize, and auto-sizing goes off: a size row writes
    // its whole group of settings, not just the ones spelled out.
    adapter.Apply("ja");
    EXPECT_FALSE(label.autoSize);
    EXPECT_EQ(label.fontSize, 30);
    EXPECT_EQ(label.style.characterSpacing, -2) << "a row that sets no spacing leaves it";
}

} // namespace
