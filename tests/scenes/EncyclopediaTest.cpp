/*
 * Runs the item book against a small in-memory table and a hand-set player record, and asserts its
 * pricing, paying, paging and paragraph glow. Item definitions come from Tables, while progress
 * lives in the record as one character per detail, and an item's state is worked out from the two
 * together. SetUp publishes the record and the service container before a panel exists; Open then
 * builds the scene and stores the panel, which Part and Pick rely on. A typical test sets a
 * balance, picks a row, clicks the submit button and reads back cells, balance and labels.
 */
#include "scenes/EncyclopediaUI.h"

#include "state/GlobalDB.h"
#include "state/GlobalData.h"
#include "story/unlockables/QKUnlockableManager.h"

#include "novel/services/ServiceContainer.h"

#include "ui/UITest.h"

#include "engine/widgets/UIFilter.h"

#include <memory>
#include <string>

namespace {

/// A document that opens the portrait when paid, a picture with a playback, the portrait, a document priced in a
/// token the player cannot pay, and a hidden document.
std::optional<std::string> Tables(const std::string& name) {
    // Only the inventory table exists here; a request for another table gets nullopt.
    if (name != "Config/InventoryConfig")
        return std::nullopt;
    // The prices are chosen for the cases below. The middle detail of d costs one of token 1,
    // which is paid out of piece; p costs nothing, so discovering it is enough to open it; b asks
    // for token 2, for which the button names no price.
    return R"({
      "d": {"id": "d", "title": "日记", "catagroy": 0, "extArg": "unlock:p",
            "details": [{"token": 0, "tokenCount": 3, "desc": "一"}, {"token": 1, "tokenCount": 1, "desc": "二"},
                        {"token": 0, "tokenCount": 2, "desc": "三"}]},
      "c": {"id": "c", "title": "午后", "catagroy": 1, "extArg": "playback:@stop", "details": [{"token": 0, "tokenCount": 2, "desc": "窗"}]},
      "p": {"id": "p", "title": "纸蛾", "catagroy": 5, "details": [{"token": 0, "tokenCount": 0, "desc": "蛾"}]},
      "b": {"id": "b", "title": "蓝票", "catagroy": 0, "details": [{"token": 2, "tokenCount": 1, "desc": "蓝"}]},
      "h": {"id": "h", "title": "藏", "catagroy": 0, "extArg": "hidden", "details": [{"token": 0, "tokenCount": 1, "desc": "藏"}]}
    })";
}

// Components refer to nodes by path from the root, so renaming a node means changing the
// attributes too. Documents starts switched on, which makes it the opening page. The paragraph's
// shadow colour ends in alpha 00, so a paragraph has no visible glow until its alpha is raised.
constexpr const char* BookXml = R"(
<Node name="Book" transform="RectTransform" size="1920,1080">
  <CanvasGroup/>
  <EncyclopediaUI itemsContainer="List" itemTemplate="List/Row" itemsScrollRectViewport="List" closeBtn="Close"
                  submitBtn="Submit" submitBtnText="Submit/Text" toggleDocAndCgPage="Pages/Documents"
                  togglePortraitMarkPage="Pages/Collection" rightPanelTitleText="Title" rightPanelNoText="No"
                  docPanel="Doc" docPanelContentTextContainer="Doc/Paragraphs"
                  docPanelContentTextTemplate="Doc/Paragraphs/Paragraph" cgPanel="CG" cgPanelDesc="CG/Desc"/>
  <Node name="List" size="600,800">
    <Node name="Row" size="600,90">
      <Button/>
      <EncyclopediaListItem btn="List/Row" descText="List/Row/Text" unlockableIndicator="List/Row/Due"/>
      <Node name="Text"><Label/></Node>
      <Node name="Due"><Image/></Node>
    </Node>
  </Node>
  <Node name="Close" size="96,96" position="850,480"><Image/><Button/></Node>
  <Node name="Submit" size="300,96" position="700,-400"><Image/><Button/><Node name="Text"><Label/></Node></Node>
  <Node name="Pages"><ToggleGroup/>
    <Node name="Documents" size="200,90"><Image/><Toggle isOn="true" group="Pages"/></Node>
    <Node name="Collection" size="200,90" position="300,0"><Image/><Toggle group="Pages"/></Node>
  </Node>
  <Node name="Title"><Label/></Node>
  <Node name="No"><Label/></Node>
  <Node name="Doc"><Node name="Paragraphs" size="900,600">
    <Node name="Paragraph" size="900,60"><Label/><UIFilter filter="dropShadow" color="#F2B24C00"/></Node>
  </Node></Node>
  <Node name="CG"><Node name="Desc"><Label/></Node></Node>
</Node>)";

class Encyclopedia : public UITest {
protected:
    // The cells line up with each item's details: 210 for d means the first is paid, the second
    // waits for payment and the third is undiscovered. With piece at 0 that second detail is out
    // of reach until a test raises the balance.
    void SetUp() override {
        db.LoadTables();
        cells("d", "210");
        cells("c", "0");
        cells("p", "0");
        cells("b", "1");
        cells("h", "1");
        record->stam.SilentSet(10);
        record->piece.SilentSet(0);
        GlobalData::SetInstance(record);
        // The book needs only the unlockables; the UI service's panels stay out of these tests.
        unlockables.Add<QKUnlockableManager>();
        // The manager is created before the container becomes the current one, so whoever looks it
        // up there finds it ready.
        unlockables.CreateAll();
        novel::ServiceContainer::SetCurrent(&unlockables);
    }
    // The base teardown runs while the record is still published; only then is the shared instance
    // cleared, so this test's record does not carry over into the next.
    void TearDown() override {
        UITest::TearDown();
        GlobalData::SetInstance(nullptr);
    }
    // Replaces whatever the item had, so a test can move one item through several states. Give one
    // character per detail, in the order of the details.
    void cells(const std::string& id, const std::string& states) {
        record->SwitchVariables.insert_or_assign(id, SwitchVariable(std::vector<char>(states.begin(), states.end())));
    }
    std::string cellsOf(const std::string& id) { return record->GetSwitch(id)->ToString(); }
    // Resolves from the table and the record alone, so no scene has to be built and the answer
    // reflects the cells as they are at the call.
    EncyclopediaItemState state(const std::string& id) {
        return EncyclopediaUI::ResolveItemState((*db.InventoryData)[id], *record);
    }
    // The zero duration skips the opening fade, and the two frames let the forgotten task get
    // through its setup. It also fills in book, so it has to come before Part, Pick or a click.
    EncyclopediaUI& Open() {
        auto& root = Build(BookXml);
        book = root.GetComponent<EncyclopediaUI>();
        book->ChangeVisibility(true, 0).Forget();
        RunFrames(2);
        return *book;
    }
    // Needs Open first and a path that exists, because the result of Find is dereferenced
    // unchecked.
    engine::GameObject& Part(std::string_view path) { return *book->GetGameObject().Find(path); }
    // Selects without a scroll animation, then runs a frame so that the right-hand panel and the
    // button have caught up before a test reads them.
    void Pick(const std::string& id) {
        book->SelectItemByIdAndAdjustViewport(id, 0).Forget();
        RunFrames(1);
    }

    novel::ServiceContainer unlockables;
    GlobalDB db{Tables};
    std::shared_ptr<GlobalData> record = std::make_shared<GlobalData>();
    // Points into the built scene, which owns the panel; null until Open.
    EncyclopediaUI* book = nullptr;
};

// The offset is the index of the detail waiting for payment: 210 gives 1, as cell 0 is already
// paid. With nothing waiting it is 0, so 220 and 000 both report 0 and the offset means something
// only while unlockable is true. A picture at 1 already counts as unlocked, whereas a portrait has
// to reach 2.
TEST_F(Encyclopedia, AnItemsStateFollowsItsCellsAndPortraitsCountOnlyOncePaid) {
    struct Case {
        const char* id;
        const char* cells;
        bool unlockable, unlocked;
        int offset;
    };
    for (auto [id, states, unlockable, unlocked, offset] :
         {Case{"d", "210", true, true, 1}, Case{"d", "000", false, false, 0}, Case{"d", "220", false, true, 0},
          Case{"c", "1", true, true, 0}, Case{"p", "1", true, false, 0}, Case{"p", "2", false, true, 0},
          Case{"p", "0", false, false, 0}}) {
        cells(id, states);
        const auto got = state(id);
        EXPECT_EQ(got.unlockable, unlockable) << id << " " << states;
        EXPECT_EQ(got.unlocked, unlocked) << id << " " << states;
        EXPECT_EQ(got.offset, offset) << id << " " << states;
    }
}

// The strings are compared exactly: token 0 has a space before its sprite tag and token 1 has
// none. The price is that of the waiting detail, so d at 210 shows detail 1, one of token 1. Once
// nothing waits, a picture offers its detail view and a document has no label at all.
TEST_F(Encyclopedia, TheSubmitButtonNamesThePriceOrTheDetailView) {
    cells("c", "1");
    EXPECT_EQ(EncyclopediaUI::SubmitLabel((*db.InventoryData)["c"], state("c")), "解锁 <sprite=0>x 2");
    EXPECT_EQ(EncyclopediaUI::SubmitLabel((*db.InventoryData)["d"], state("d")), "解锁<sprite=1>x 1");
    EXPECT_EQ(EncyclopediaUI::SubmitLabel((*db.InventoryData)["b"], state("b")), "解锁");
    cells("c", "2");
    EXPECT_EQ(EncyclopediaUI::SubmitLabel((*db.InventoryData)["c"], state("c")), "详细");
    cells("d", "220");
    EXPECT_EQ(EncyclopediaUI::SubmitLabel((*db.InventoryData)["d"], state("d")), std::nullopt);
}

// Open has already set the panel up, so the two further calls would leave fifteen rows if old ones
// were kept. The count of five includes the hidden item, which has a row like the others.
TEST_F(Encyclopedia, SettingUpAgainNeitherDoublesTheRowsNorPaysTwicePerClick) {
    auto& panel = Open();
    panel.Initialize().Forget();
    panel.Initialize().Forget();
    EXPECT_EQ(panel.TipsCount(), 5);
    EXPECT_EQ(Part("List").Children().size(), 6u) << "the template and one row per item";

    // Five pieces would cover further payments, so a balance of 4 shows that the click paid once,
    // not that the money ran out.
    record->piece.SilentSet(5);
    Pick("d");
    Click(Part("Submit"));
    EXPECT_EQ(record->piece.Value(), 4) << "one detail paid once";
    EXPECT_EQ(cellsOf("d"), "220");
}

// The balance is exactly the price, so piece goes from 1 to 0 and d from 210 to 220. The third
// detail stays at 0: paying for one detail does not discover the next, which is why the button
// disappears although the document is incomplete.
TEST_F(Encyclopedia, PayingADetailSpendsItsPriceOpensItAndDiscoversTheLinkedItem) {
    auto& panel = Open();
    record->piece.SilentSet(1);
    Pick("d");
    EXPECT_EQ(Part("Submit/Text").GetComponent<engine::Label>()->text, "解锁<sprite=1>x 1");
    Click(Part("Submit"));
    EXPECT_EQ(record->piece.Value(), 0);
    EXPECT_EQ(cellsOf("d"), "220");
    EXPECT_EQ(cellsOf("p"), "2") << "the linked portrait is free, so it opens outright";
    EXPECT_FALSE(Part("Submit").ActiveSelf()) << "nothing more waits on the document";
    EXPECT_EQ(panel.SelectedState().offset, 0);
}

TEST_F(Encyclopedia, APaidParagraphLightsUpAndSettlesWhileTheNextStaysUndiscovered) {
    Open();
    record->piece.SilentSet(1);
    Pick("d");
    Click(Part("Submit"));
    RunFrames(1);
    // The template comes first, then one label per detail.
    const auto paragraphs = Part("Doc/Paragraphs").Children();
    ASSERT_EQ(paragraphs.size(), 4u);
    // Adds one to skip the template, so detail 1 is found at paragraphs[2].
    auto shadow = [&](int detail) { return paragraphs[detail + 1]->GetComponent<engine::UIFilter>(); };
    EXPECT_EQ(paragraphs[2]->GetComponent<engine::Label>()->text, "二");
    EXPECT_EQ(paragraphs[3]->GetComponent<engine::Label>()->text, EncyclopediaUI::尚未发现);
    EXPECT_FALSE(shadow(0)->Enabled()) << "only the paragraph just paid for lights up";
    EXPECT_TRUE(shadow(1)->Enabled());
    EXPECT_GT(shadow(1)->color.a, 0.9f);
    // The glow is sampled three times: above 0.9 at the start, between 0 and 0.5 after a second,
    // and gone just past two seconds, when the filter must be switched off as well as transparent.
    RunSeconds(1);
    EXPECT_GT(shadow(1)->color.a, 0.0f);
    EXPECT_LT(shadow(1)->color.a, 0.5f) << "it settles fast, then slowly";
    RunSeconds(1.1);
    EXPECT_FLOAT_EQ(shadow(1)->color.a, 0);
    EXPECT_FALSE(shadow(1)->Enabled());
}

// The two refusals differ: d needs one piece and the balance is 0, while b is priced in token 2.
// The cells and the ten points of stamina from SetUp must survive both clicks.
TEST_F(Encyclopedia, APriceThePlayerCannotPayChangesNothing) {
    Open();
    for (auto [id, before] : {std::pair{"d", "210"}, {"b", "1"}}) {
        Pick(id);
        Click(Part("Submit"));
        EXPECT_EQ(cellsOf(id), before) << id;
    }
    EXPECT_EQ(record->TotalSta(), 10);
}

// Each page keeps its own selection. Collection has none yet, so the id is empty, the button is
// hidden and the action is None; going back to Documents brings d back without picking it again.
TEST_F(Encyclopedia, APageWithNothingSelectedOffersNoButton) {
    auto& panel = Open();
    Pick("d");
    ASSERT_TRUE(Part("Submit").ActiveSelf());
    Part("Pages/Collection").GetComponent<engine::Toggle>()->SetIsOn(true);
    RunFrames(1);
    EXPECT_EQ(panel.CurrentPage(), EncylopediaPage::Collection);
    EXPECT_EQ(panel.SelectedItemId(), "");
    EXPECT_FALSE(Part("Submit").ActiveSelf());
    EXPECT_EQ(panel.SubmitAction(), EncyclopediaAction::None);
    // Rows are named after their item's id, so this finds the hidden item's row, which exists but
    // is inactive.
    EXPECT_FALSE(Part("List/h").ActiveSelf());

    Part("Pages/Documents").GetComponent<engine::Toggle>()->SetIsOn(true);
    RunFrames(1);
    EXPECT_EQ(panel.SelectedItemId(), "d") << "the document page keeps its selection";
}

TEST_F(Encyclopedia, ClosingTheBookEndsTheGuideSoItCanBeClosedNextTime) {
    auto& panel = Open();
    // These parameters start a guide that takes the close button away. The test therefore hides
    // the panel from code, and the next Show must bring back both the button and an interactable
    // canvas group.
    panel.SetUIParameters({"guide", "collection", "unlockable"}, false).Forget();
    RunSeconds(0.3);
    EXPECT_FALSE(Part("Close").ActiveSelf());
    panel.Hide();
    RunSeconds(0.5);
    panel.Show();
    RunSeconds(0.5);
    EXPECT_TRUE(Part("Close").ActiveSelf());
    EXPECT_TRUE(book->GetGameObject().GetComponent<engine::CanvasGroup>()->interactable);
}

} // namespace
