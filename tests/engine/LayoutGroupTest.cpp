/*
 * Places boxes in a panel under row, column, grid and flexible layouts and compares where they end
 * up. Layout happens during a frame, so Corners runs one before it measures, and a test that reads
 * a size directly after a change runs its own first.
 */
#include "EngineTest.h"
#include "WidgetHelpers.h"

#include "engine/widgets/LayoutGroup.h"

#include <vector>

namespace engine {
namespace {

using testing::AddWidget;

/// A 600 × 400 panel at the canvas's centre whose children are boxes of given sizes.
class LayoutGroupTest : public EngineTest {
protected:
    LayoutGroupTest() {
        RectTransform::SetCanvasSize({1920, 1080});
        panel.AddComponent<RectTransform>();
        // With the anchors at one point sizeDelta is the size itself, so the panel's 600 × 400
        // does not depend on the canvas.
        rect().anchors = *Anchors::FromName("center");
        rect().sizeDelta = {600, 400};
    }
    // The cast holds only once the constructor has added the RectTransform.
    RectTransform& rect() { return static_cast<RectTransform&>(panel.GetTransform()); }
    RectTransform& Child(glm::vec2 size) {
        auto& object = AddWidget(panel, "Child" + std::to_string(panel.ChildCount()), {}, size);
        return static_cast<RectTransform&>(object.GetTransform());
    }
    /// Upper left corners, from the panel's upper left corner with y down.
    std::vector<glm::vec2> Corners() {
        RunFrames(1);
        const Rect box = rect().WorldBounds();
        std::vector<glm::vec2> corners;
        for (GameObject* child : panel.Children())
            if (child->ActiveSelf()) {
                const Rect bounds = static_cast<RectTransform&>(child->GetTransform()).WorldBounds();
                // World y points up, so the distance down is taken between the upper edges: the
                // panel's max.y less the child's.
                corners.push_back({bounds.min.x - box.min.x, box.max.y - bounds.max.y});
            }
        return corners;
    }

    GameObject& panel = GameObject::Create("Panel");
};

TEST_F(LayoutGroupTest, ARowSkipsHiddenChildrenAndSharesTheRoomByFlexibleShares) {
    auto& row = panel.AddComponent<RowLayout>();
    // The order is left, bottom, right, top. A top of 20 leaves 380 of height, so the 50 high box
    // starts at 20 + (380 − 50) / 2 = 185 and the 80 high one at 170. The hidden child takes
    // neither room nor spacing: the next starts at 10 + 100 + 5 = 115.
    row.padding = {10, 0, 10, 20};
    row.spacing = 5;
    row.childAlignment = ChildAlignment::MiddleLeft;
    Child({100, 50});
    Child({100, 50}).GetGameObject().SetActive(false);
    auto& wide = Child({100, 80});
    EXPECT_EQ(Corners(), (std::vector<glm::vec2>{{10, 185}, {115, 170}}));

    // Padding leaves 580 of the 600; less the first box and the spacing that is 580 − 105 = 475.
    // At a panel width of 400 the same sum gives 380 − 105 = 275.
    wide.GetGameObject().AddComponent<LayoutElement>().flexibleWidth = 1;
    RunFrames(1);
    EXPECT_EQ(wide.Size(), (glm::vec2{475, 80})) << "takes all that is left of 580";
    EXPECT_EQ(row.PreferredWidth(), 10 + 100 + 5 + 0 + 10) << "a share of the room asks for none of its own";
    rect().sizeDelta.x = 400;
    RunFrames(1);
    EXPECT_EQ(wide.Size().x, 275) << "and shrinks with the panel";
}

TEST_F(LayoutGroupTest, AColumnFitsItsHeightAndLeavesATweenedChildAloneUntilSomethingChanges) {
    auto& column = panel.AddComponent<ColumnLayout>();
    column.spacing = 10;
    column.expandWidth = true;
    // The panel gives up its 400 and takes the height of its content, 50 + 10 + 70 = 130.
    column.fitHeight = true;
    auto& first = Child({100, 50});
    Child({100, 70});
    EXPECT_EQ(Corners(), (std::vector<glm::vec2>{{0, 0}, {0, 60}}));
    EXPECT_EQ(first.Size().x, 600);
    EXPECT_EQ(rect().Size().y, 130);

    // Moving a child does not count as a change to the layout, so the offset stays through the
    // frames that follow. A new size does count: it puts x back to 0 and the second box at 60 + 10
    // = 70.
    first.localPosition.x += 300; // a tween sliding it in
    RunFrames(3);
    EXPECT_EQ(Corners().front(), (glm::vec2{300, 0}));
    first.sizeDelta.y = 60;
    EXPECT_EQ(Corners(), (std::vector<glm::vec2>{{0, 0}, {0, 70}})) << "a change lays it out again";
}

TEST_F(LayoutGroupTest, AGridFillsRowsOfCellsAndAFlexibleLayoutWraps) {
    auto& grid = panel.AddComponent<GridLayout>();
    // Three cells need 3 × 150 + 2 × 20 = 490 of the 600 and a fourth would need 660, so five
    // children make two rows, 2 × 100 + 10 = 210 high.
    grid.cellSize = {150, 100};
    grid.spacing = {20, 10};
    for (int i = 0; i < 5; ++i)
        Child({1, 1});
    EXPECT_EQ(Corners(), (std::vector<glm::vec2>{{0, 0}, {170, 0}, {340, 0}, {0, 110}, {170, 110}}));
    EXPECT_EQ(grid.PreferredHeight(600), 210);

    // The grid is gone, with a frame run, before the next layout is added, so the two do not both
    // place the same children.
    Destroy(grid);
    RunFrames(1);
    auto& flex = panel.AddComponent<FlexibleLayout>();
    flex.gap = 10;
    flex.lineGap = 5;
    // Two boxes and a gap take 510, which leaves 45 on each side; a third would need 770 and
    // wraps. The last box stands alone at (600 − 250) / 2 = 175. Three lines of 40 with two gaps
    // of 5 make the height of 130.
    flex.justify = FlexJustify::Center;
    for (auto* child : panel.Children())
        static_cast<RectTransform&>(child->GetTransform()).sizeDelta = {250, 40};
    EXPECT_EQ(Corners(), (std::vector<glm::vec2>{{45, 0}, {305, 0}, {45, 45}, {305, 45}, {175, 90}}));
    EXPECT_EQ(flex.PreferredHeight(600), 130);
}

} // namespace
} // namespace engine
