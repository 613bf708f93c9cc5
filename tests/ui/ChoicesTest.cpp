/*
 * Checks widgets that let the player pick one of several: tabs, buttons stepped through by
 * gamepad, a carousel, a dialog choice list and a question entry. Each fixture builds its nodes
 * from markup and fetches the component by path; the tests then send clicks, keys or positions and
 * run frames until the widget has reacted. The carousel fixture extends the general one, while the
 * choice list has a fixture of its own. Several expectations concern indices, which count from
 * zero and include hidden entries.
 */
#include "UITest.h"

#include "ui/DialogSelectionBehavior.h"
#include "ui/QKTabGroup.h"
#include "ui/QuestionItemBehavior.h"
#include "ui/ScrollListViewBehavior.h"

#include "engine/Log.h"
#include "engine/widgets/Image.h"

namespace {

/// Three tabs with their pages, a pad switch over three buttons, and a carousel of four cards.
class ChoicesTest : public UITest {
protected:
    // Each mapping pairs the path of a toggle with the path of its page, and the position in the
    // list is the index reported to listeners. Only tab A carries a sound component, so just its
    // clicks can add to the sounds a test reads.
    engine::GameObject& root = Build(R"(<Node name="Panel" transform="RectTransform" anchor="stretch">
  <Node name="Tabs" anchor="top" position="0,-100" size="900,100">
    <QKTabGroup tabMappings="Tabs/A=Pages/A; Tabs/B=Pages/B; Tabs/C=Pages/C"/>
    <Node name="A" position="-300,0" size="280,100"><Image/><Toggle/><ToggleSfx/></Node>
    <Node name="B" position="0,0" size="280,100"><Image/><Toggle/></Node>
    <Node name="C" position="300,0" size="280,100"><Image/><Toggle/></Node>
  </Node>
  <Node name="Pages"><Node name="A"/><Node name="B"/><Node name="C"/></Node>
  <Node name="Pad" anchor="bottom" position="0,100" size="900,100">
    <TabGampadSwitch buttons="Pad/One; Pad/Two; Pad/Three"/>
    <Node name="One" position="-300,0" size="280,100"><Image/><Button targetGraphic="Pad/One"/></Node>
    <Node name="Two" position="0,0" size="280,100"><Image/><Button targetGraphic="Pad/Two"/></Node>
    <Node name="Three" position="300,0" size="280,100"><Image/><Button targetGraphic="Pad/Three"/></Node>
  </Node>
  <Node name="Carousel" anchor="center" size="600,200">
    <Image color="#00000001"/>
    <ScrollListViewBehavior itemRoot="Carousel/Content/Items" content="Carousel/Content" viewport="Carousel"
                            leftSpacer="Carousel/Content/Left" rightSpacer="Carousel/Content/Right" itemSize="100,100"/>
    <Node name="Content" anchor="left" pivot="0,0.5"><Node name="Left"/><Node name="Items"/><Node name="Right"/></Node>
  </Node>
</Node>)");
    QKTabGroup& tabs = *root.Find("Tabs")->GetComponent<QKTabGroup>();
    bool PageShown(const char* name) { return root.Find(std::string("Pages/") + name)->ActiveSelf(); }
};

TEST_F(ChoicesTest, TheFirstPageShowsAndEachTabTurnedOnShowsItsOwn) {
    EXPECT_TRUE(PageShown("A"));
    EXPECT_FALSE(PageShown("B"));
    EXPECT_FALSE(PageShown("C"));
    std::vector<int> told;
    // Listening starts after the panel is built, so the first page shown at the start is not among
    // the indices told.
    auto subscription = tabs.onTabOn.Listen([&](int index) { told.push_back(index); });
    Click(*root.Find("Tabs/C"));
    EXPECT_TRUE(PageShown("C"));
    EXPECT_FALSE(PageShown("A"));
    EXPECT_EQ(tabs.TabIndex(), 2);
    // No toggle group holds these tabs, so a second tap does turn C off. Its page stays up, and
    // listeners are not told again.
    Touch(*root.Find("Tabs/C"));
    EXPECT_TRUE(PageShown("C")) << "turning a toggle off changes nothing";
    EXPECT_EQ(told, std::vector<int>{2});
    Click(*root.Find("Tabs/A"));
    EXPECT_EQ(sounds, std::vector<std::string>{"di1"}) << "the tab sounds as it turns on";
}

TEST_F(ChoicesTest, ThePadShouldersStepRoundTheButtonsAndClickThem) {
    auto& pad = *root.Find("Pad")->GetComponent<TabGampadSwitch>();
    int clicks = 0;
    auto subscription = root.Find("Pad/Three")->GetComponent<engine::Button>()->onClick.Listen([&] { ++clicks; });
    // From index 0 a step to the left wraps round to the last of three, index 2; the step to the
    // right from there wraps back to 0. The red tint marks the current button and goes back to
    // white when the choice moves on.
    Key(engine::Key::PadLeftShoulder);
    EXPECT_EQ(pad.Index(), 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(root.Find("Pad/Three")->GetComponent<engine::Graphic>()->color, (engine::Color{1, 0, 0, 1}));
    Key(engine::Key::PadRightShoulder);
    EXPECT_EQ(pad.Index(), 0);
    EXPECT_EQ(root.Find("Pad/Three")->GetComponent<engine::Graphic>()->color, engine::Color::White());
}

TEST_F(ChoicesTest, ThePadSwitchWithoutButtonsLogsInsteadOfFailing) {
    root.Find("Pad")->GetComponent<TabGampadSwitch>()->buttons.clear();
    // The capture must exist before the key is sent, or the message would be missed.
    engine::LogCapture log;
    Key(engine::Key::PadRightShoulder);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no buttons"));
}

/// The carousel with four cards, each with a picture inside.
class CarouselTest : public ChoicesTest {
protected:
    // The two members declared below are already set when this body runs, since members are
    // initialised before it. The cards are made on their own, and Setup moves them under the items
    // node, where the tests find them by name. The frame at the end gives the carousel its first
    // update.
    CarouselTest() {
        std::vector<engine::RectTransform*> cards;
        for (int i = 0; i < 4; ++i) {
            auto& card =
                engine::Loader::InstantiateText(fmt::format(R"(<Node name="Card{}" transform="RectTransform"><Image/>
  <Node name="CludImage" anchor="stretch" size="-20,-20"><Image/></Node>
</Node>)",
                                                            i),
                                                "card.xml");
            cards.push_back(card.GetComponent<engine::RectTransform>());
        }
        carousel.Setup(cards);
        RunFrames(1);
    }
    ScrollListViewBehavior& carousel = *root.Find("Carousel")->GetComponent<ScrollListViewBehavior>();
    engine::RectTransform& content = *root.Find("Carousel/Content")->GetComponent<engine::RectTransform>();
    float ScaleOf(int card) {
        return root.Find(fmt::format("Carousel/Content/Items/Card{}", card))->GetTransform().localScale.x;
    }
};

TEST_F(CarouselTest, TheCardNearestTheCentreIsChosenAndDrawnWhole) {
    struct Case {
        float x;
        int chosen;
        float scale;
    };
    // Cards are 100 wide, so card i sits in the centre when the content stands at -100 times i:
    // -200 centres card 2. At -250 cards 2 and 3 are equally far off and the later one is chosen.
    // Positions beyond either end, 100 and -400, keep the first or last card chosen.
    for (auto [x, chosen, scale] :
         {Case{-200, 2, 1}, Case{-250, 3, 0.75f}, Case{100, 0, 0.25f}, Case{-300, 3, 1}, Case{-400, 3, 0.25f}}) {
        // The position is written directly and one frame is run, because the choice and the scales
        // are worked out during an update.
        content.localPosition.x = x;
        RunFrames(1);
        EXPECT_EQ(
            carousel.CurrentSelection(),
            root.Find(fmt::format("Carousel/Content/Items/Card{}", chosen))->GetComponent<engine::RectTransform>())
            << x;
        EXPECT_FLOAT_EQ(ScaleOf(chosen), scale) << x;
        EXPECT_FLOAT_EQ(ScaleOf(chosen == 0 ? 1 : 0), 0.75f) << x;
    }
}

TEST_F(CarouselTest, AClickOnAPictureInsideACardGlidesToThatCard) {
    content.localPosition.x = 0;
    RunFrames(1);
    auto& picture = *root.Find("Carousel/Content/Items/Card3/CludImage");
    // Card 3 now lies 50 to the right of the centre, well inside the view that is 600 wide, so the
    // click reaches it. The glide has to cover those last 50 units.
    content.localPosition.x = -250;
    RunFrames(1);
    Click(picture);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(content.localPosition.x, -300) << "card 3 centred, not a place left of the row";
}

} // namespace

namespace {

/// A choice list of three options, the middle one hidden.
class ChoiceListTest : public UITest {
protected:
    // The two flags given with each entry say whether it is shown and whether it was taken before.
    // The places are then set by hand, 150 apart at heights 700, 550 and 400, so that a tap on one
    // entry cannot land on another.
    ChoiceListTest() {
        list.Init();
        list.AddItem("去敲门", true, false);
        list.AddItem("（隐藏）", false, false);
        list.AddItem("再看看橱窗", true, true);
        for (int i = 0; i < 3; ++i)
            list.Items()[i]->GetTransform().localPosition = {960, 700 - 150.0f * i};
    }
    engine::GameObject& root = Build(R"(<Node name="Choices" transform="RectTransform" anchor="stretch">
  <DialogSelectionBehavior/>
</Node>)");
    DialogSelectionBehavior& list = *root.GetComponent<DialogSelectionBehavior>();
};

TEST_F(ChoiceListTest, EntriesUnfoldInTurnAndTheTappedOneIsTheAnswer) {
    bool done = false;
    // The lambda takes its data as parameters and captures nothing. The lambda object is gone at
    // the end of this statement while the coroutine still waits for the answer, so a capture would
    // dangle; the list and the flag outlive it.
    [](DialogSelectionBehavior& list, bool& done) -> engine::Task<> {
        co_await list.ShowSelection();
        done = true;
    }(list, done)
                                                         .Forget();
    // Taken now, because the list of items is emptied once the answer has been given.
    auto& first = list.Items()[0]->GetGameObject();
    auto& third = list.Items()[2]->GetGameObject();
    // After a tenth of a second only the first entry has begun to widen from 300. The third
    // follows next, as the hidden one between them takes no turn.
    RunSeconds(0.1);
    EXPECT_GT(list.Items()[0]->Entity->sizeDelta.x, 300);
    EXPECT_FLOAT_EQ(list.Items()[2]->Entity->sizeDelta.x, 300) << "the next shown entry waits its turn";
    EXPECT_EQ(list.Items()[2]->Text->color, (engine::Color{0.437f, 0.516f, 0.575f, 1})) << "a taken option is dimmed";
    RunSeconds(0.5);
    Frame({engine::MouseMoved{CenterOf(first)}});
    EXPECT_EQ(sounds, std::vector<std::string>{"di0"});
    Touch(third);
    EXPECT_EQ(list.GetSelectionResult(), 2) << "hidden entries count in the index";
    Click(first);
    EXPECT_EQ(list.GetSelectionResult(), 2) << "a second tap changes nothing";
    // Leaves time for the folding to end. Only then does the awaited call return, so the flag, the
    // hidden root and the emptied list belong together.
    RunSeconds(1.5);
    EXPECT_TRUE(done);
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_TRUE(list.Items().empty());
}

TEST_F(ChoiceListTest, FoldingWithoutAChoiceLogsAndFoldsEverything) {
    engine::LogCapture log;
    // Nothing was tapped, so the choice is still -1. That must be reported without stopping the
    // fold.
    list.HideSelection().Forget();
    RunSeconds(1.5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "choice -1 is not in the list"));
    EXPECT_FALSE(root.ActiveSelf());
}

} // namespace

namespace {

using QuestionEntryTest = UITest;

TEST_F(QuestionEntryTest, WearsTheChosenFontAndShowsItsIconsUnderThePointer) {
    UI().SetFontName("LXGW WenKai");
    auto& list = Build(R"(<Node name="List" transform="RectTransform" anchor="stretch">
  <Node name="Answer" anchor="center" size="600,100">
    <Image/><Button/><QuestionItemBehavior hoverIconGroup="Answer/Icons"/>
    <Node name="Text" anchor="stretch" size="0,0"><Label text="故意烤焦的" style="Button"/></Node>
    <Node name="Icons" anchor="left" size="48,48"><Image raycastTarget="false"/></Node>
  </Node>
  <Node name="Away" anchor="bottomLeft" position="50,50" size="10,10"/>
</Node>)");
    auto& entry = *list.Find("Answer")->GetComponent<QuestionItemBehavior>();
    entry.Init();
    // These two end the test on a null pointer, since the lines after them dereference both.
    ASSERT_NE(entry.QuestionText(), nullptr);
    ASSERT_NE(entry.QuestionButton(), nullptr);
    EXPECT_EQ(entry.QuestionText()->style.font, "LXGW WenKai");
    EXPECT_FALSE(list.Find("Answer/Icons")->ActiveSelf());
    UI().SetFontName("Noto Sans CJK SC");
    EXPECT_EQ(entry.QuestionText()->style.font, "Noto Sans CJK SC") << "follows a change";
    UI().SetFontName("");
    EXPECT_EQ(entry.QuestionText()->style.font, "Noto Sans CJK SC") << "no name leaves it";

    auto hover = [&](const char* path) { Frame({engine::MouseMoved{CenterOf(*list.Find(path))}}); };
    hover("Answer");
    EXPECT_TRUE(list.Find("Answer/Icons")->ActiveSelf());
    hover("Away");
    EXPECT_FALSE(list.Find("Answer/Icons")->ActiveSelf());
    // The pointer rests on Away at this point, so moving to the answer is a new enter and the
    // hidden icons are due to the disabled button alone.
    entry.QuestionButton()->interactable = false;
    hover("Answer");
    EXPECT_FALSE(list.Find("Answer/Icons")->ActiveSelf()) << "not while it cannot be answered";

    list.SetActive(false);
    UI().SetFontName("LXGW WenKai");
    EXPECT_EQ(entry.QuestionText()->style.font, "Noto Sans CJK SC") << "a disabled entry no longer listens";
}

} // namespace
