/*
 * Takes one inventory cell through locked, hinted and unlocked in turn, checking which child nodes
 * are active and how the icon is named and tinted.
 */
#include "scenes/InventoryItemBehavior.h"

#include "ui/UITest.h"

namespace {

class InventoryCell : public UITest {};

} // namespace

TEST_F(InventoryCell, ShowsTheIconOnlyOnceUnlockedAndAsABlackOutlineWhenHinted) {
    auto& root = Build(R"(
<Node name="Cell" transform="RectTransform" size="120,120">
  <Toggle/>
  <InventoryItemBehavior atlas="UI/Icons/"/>
  <Node name="Locked"><Image/></Node>
  <Node name="Unlocked" active="false"><Image/></Node>
  <Node name="Selected" active="false"><Image/></Node>
  <Node name="InventoryIcon"><Image/></Node>
</Node>)");
    auto& cell = *root.GetComponent<InventoryItemBehavior>();
    // The markup gives the component only an atlas, so it must find these parts among its
    // children; the assertion stops the test before they are used.
    ASSERT_TRUE(cell.CellToggle() && cell.SelectedObject() && cell.Icon());
    auto* locked = cell.LockedObject();
    auto* unlocked = cell.UnlockedObject();
    auto* icon = &cell.Icon()->GetGameObject();

    cell.SetLocked();
    EXPECT_TRUE(locked->ActiveSelf());
    EXPECT_FALSE(unlocked->ActiveSelf());
    EXPECT_FALSE(icon->ActiveSelf());

    // A hint shares the unlocked frame with a real unlock; only the icon's tint, black at full
    // alpha, tells them apart.
    cell.SetLockedShadow("1");
    EXPECT_FALSE(locked->ActiveSelf());
    EXPECT_TRUE(unlocked->ActiveSelf() && icon->ActiveSelf());
    EXPECT_EQ(cell.Icon()->sprite.name, "UI/Icons/1");
    EXPECT_EQ(cell.Icon()->color.r, 0);
    EXPECT_EQ(cell.Icon()->color.a, 1);
    EXPECT_TRUE(cell.Icon()->CurrentSprite()) << "the icon is a picture of the catalogue";

    // The sprite name is the atlas prefix plus the id given. The cell was just tinted black, so
    // unlocking has to reset the colour too.
    cell.SetUnlocked("0");
    EXPECT_EQ(cell.Icon()->sprite.name, "UI/Icons/0");
    EXPECT_EQ(cell.Icon()->color.r, 1) << "unlocked, the icon has its colours again";
}
