/*
 * Checks how unlocking moves the cells of an item's switch. An in-memory table supplies the token
 * counts, a progress record holds the switches, and the tests call the manager by id and read the
 * cells back as a string. There '0' is a detail still hidden, '1' one revealed but still to be
 * paid for, and '2' one that was free or unlocked outright. The manager is handed neither table
 * nor record, so both are set up before its first call.
 */
#include "story/unlockables/QKUnlockableManager.h"

#include "state/GlobalDB.h"
#include "state/GlobalData.h"

#include <gtest/gtest.h>

namespace {

/// An inventory of three items and a fresh progress record with a switch for each.
struct Unlocking : testing::Test {
    GlobalDB db{[](const std::string& name) -> std::optional<std::string> {
        if (name != "Config/InventoryConfig")
            return std::nullopt;
        return R"({"doc": {"id": "doc", "details": [{"tokenCount": 0}, {"tokenCount": 5}, {"tokenCount": 0}]},
                   "pic": {"id": "pic", "details": [{"tokenCount": 2}, {"tokenCount": 2}, {"tokenCount": 2}]},
                   "song": {"id": "song", "details": [{"tokenCount": 0}]}})";
    }};
    std::shared_ptr<GlobalData> record = std::make_shared<GlobalData>();
    QKUnlockableManager unlockables;

    Unlocking() {
        db.LoadTables();
        GlobalData::SetInstance(record);
        for (auto id : {"doc", "pic", "song"})
            record->SwitchVariables.insert_or_assign(id, SwitchVariable(std::vector<char>{'0', '0', '0'}));
        record->SwitchVariables.insert_or_assign("red_dot", SwitchVariable());
        // Replaces the three cells the loop gave this id, so its one detail starts without a cell.
        record->SwitchVariables.insert_or_assign("song", SwitchVariable(std::vector<char>{}));
    }
    ~Unlocking() override { GlobalData::SetInstance(nullptr); }

    std::string cells(const std::string& id) { return record->GetSwitch(id)->ToString(); }
    char redDot() { return record->GetSwitchState(GlobalData::RedDotSwitchKey, GlobalData::RedDot_Collection); }
};

} // namespace

TEST_F(Unlocking, RevealsFreeDetailsAndLeavesPricedOnesToBePaid) {
    unlockables.UnlockItem("doc");
    EXPECT_EQ(cells("doc"), "212");
    EXPECT_EQ(redDot(), '1');
    EXPECT_TRUE(unlockables.ItemUnlocked("doc"));
    EXPECT_TRUE(unlockables.ItemUnlockable("doc"));

    // Lowers the dot by hand; otherwise the '1' left by the first call would hide whether the
    // second raised it.
    record->SetSwitchState(GlobalData::RedDotSwitchKey, 0, '0');
    unlockables.UnlockItem("doc");
    EXPECT_EQ(cells("doc"), "212");
    EXPECT_EQ(redDot(), '0') << "nothing new to pay for";

    // The switch grows with the loop; a shorter one is no error.
    unlockables.UnlockItem("song");
    EXPECT_EQ(cells("song"), "2");
}

TEST_F(Unlocking, ACountAfterTheIdRevealsOnlyThatManyDetails) {
    // The cases share one switch, so their order matters: two cells rise, then a count of 5 stops
    // at the third detail, and the last id finds them all revealed.
    for (auto [id, expected] : {std::pair{"pic_2", "110"}, {"pic_5", "111"}, {"pic_2_extra", "111"}}) {
        unlockables.UnlockItem(id);
        EXPECT_EQ(cells("pic"), expected) << id;
    }
    EXPECT_NO_THROW(unlockables.UnlockItem("ghost_2")) << "a counted id without switch changes nothing";
    EXPECT_THROW(unlockables.UnlockItem("ghost"), std::out_of_range);
    EXPECT_THROW(unlockables.UnlockItem("pic_x"), std::invalid_argument);
}

TEST_F(Unlocking, UnlocksOutrightButNeverLocks) {
    record->SwitchVariables.insert_or_assign("pic", SwitchVariable(std::vector<char>{'1', '2', '0'}));
    unlockables.LockItem("pic");
    unlockables.LockAllItems();
    EXPECT_EQ(cells("pic"), "120");
    EXPECT_FALSE(unlockables.ItemUnlocked2("pic"));
    unlockables.UnlockItem2("pic");
    EXPECT_EQ(cells("pic"), "222");
    // The count holds here too: the first two cells go straight to '2', the priced second one
    // included, and the third stays '0'.
    unlockables.SetItemUnlocked2("doc_2", true);
    EXPECT_EQ(cells("doc"), "220") << "either flag unlocks";
    EXPECT_TRUE(unlockables.ItemUnlocked2("pic"));
    EXPECT_FALSE(unlockables.ItemUnlockable("pic"));
}

TEST_F(Unlocking, UnlockingAllSkipsSwitchesThatAreNoItems) {
    unlockables.UnlockAllItems();
    EXPECT_EQ(cells("doc"), "212");
    EXPECT_EQ(cells("pic"), "111");
    EXPECT_EQ(cells("song"), "2");
    // The first cell is left out because unlocking may raise a dot there; the other seven must
    // stay untouched.
    EXPECT_EQ(record->GetSwitch("red_dot")->ToString().substr(1), "0000000");
}
