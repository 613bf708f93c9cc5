/*
 * Checks the stamina and piece counters of a small HUD against a shared record. The counters
 * follow the record by listening to it, so the tests change a value and read the label or icon
 * that should have followed. The plain piece label is driven by broadcasts instead.
 */
#include "scenes/StamItem.h"

#include "state/GlobalData.h"

#include "ui/UITest.h"

#include <memory>

namespace {

constexpr const char* CountersXml = R"(
<Node name="Hud" transform="RectTransform" anchor="stretch">
  <Node name="Stam" size="200,80">
    <Image/><Button/>
    <StamItem recoveringObj="Stam/Recovering"/>
    <Node name="Value"><Label/></Node>
    <Node name="Recovering"><Image/></Node>
  </Node>
  <Node name="Piece" size="200,80" position="0,200">
    <Image/><Button/>
    <PieceItem addIcon="Piece/Add"/>
    <Node name="Value"><Label/></Node>
    <Node name="Add"><Image/></Node>
  </Node>
  <Node name="Plain"><Label/><PieceBehavior valueText="Plain"/></Node>
</Node>)";

class Counters : public UITest {
protected:
    void SetUp() override {
        // The record is filled and installed before the HUD is built, because the counters show
        // its values as soon as they appear.
        record->stam.SetValue(20);
        record->piece.SetValue(7);
        GlobalData::SetInstance(record);
        hud = &Build(CountersXml);
    }
    void TearDown() override {
        UITest::TearDown();
        GlobalData::SetInstance(nullptr);
    }

    engine::GameObject& At(std::string_view path) { return *hud->Find(path); }
    std::string Shown(std::string_view path) { return At(path).GetComponent<engine::Label>()->text; }

    std::shared_ptr<GlobalData> record = std::make_shared<GlobalData>();
    engine::GameObject* hud = nullptr;
};

TEST_F(Counters, ShowTheFirstValueAtOnceAndCountToLaterOnes) {
    EXPECT_EQ(Shown("Stam/Value"), "20");
    EXPECT_EQ(Shown("Piece/Value"), "7");

    // One frame later the label must still be on its way from 7 to 57, and a second is enough for
    // it to arrive.
    record->piece.SetValue(57);
    RunFrames(1);
    EXPECT_NE(Shown("Piece/Value"), "57") << "a later value counts up";
    RunSeconds(1);
    EXPECT_EQ(Shown("Piece/Value"), "57");
}

TEST_F(Counters, MarkStaminaAsRegeneratingOnlyBelowTwenty) {
    EXPECT_FALSE(At("Stam/Recovering").ActiveSelf());
    // No frame runs between the change and the check, so the icon has to switch inside SetValue.
    record->stam.SetValue(19);
    EXPECT_TRUE(At("Stam/Recovering").ActiveSelf());
    record->stam.SetValue(20);
    EXPECT_FALSE(At("Stam/Recovering").ActiveSelf());
}

TEST_F(Counters, ThePieceCounterIsOnlyForShow) {
    EXPECT_FALSE(At("Piece").GetComponent<engine::Button>()->interactable);
    EXPECT_FALSE(At("Piece/Add").ActiveSelf());
}

TEST_F(Counters, LetGoOfTheRecordTheyListenedToWhenABackupReplacesIt) {
    auto restored = std::make_shared<GlobalData>();
    restored->stam.SetValue(30);
    // The replacement is installed before the HUD is destroyed, so the counters must detach from
    // the record they subscribed to and not from whichever is current. The frame afterwards lets
    // the destruction take effect.
    GlobalData::SetInstance(restored);
    engine::Destroy(*hud);
    RunFrames(1);
    // The old record lives on in whoever still holds it; under the address sanitizer a listener left on it would
    // be a call into a freed counter.
    record->stam.SetValue(5);
    record->piece.SetValue(1);
    EXPECT_EQ(restored->stam.Value(), 30);
}

TEST_F(Counters, ThePlainPieceLabelShowsABroadcastCountOrElseTheRecord) {
    // 42 differs from the 7 in the record, which shows that the number carried by the message
    // wins. The second message carries none, so the label falls back to the record.
    Broadcaster::Broadcast(42, EMessageChanel::Piece, EMessageType::Started);
    EXPECT_EQ(Shown("Plain"), "42");
    Broadcaster::Broadcast(EMessageChanel::Piece, EMessageType::Started);
    EXPECT_EQ(Shown("Plain"), "7");
}

} // namespace
