/*
 * Scrolls a long list through a small view and checks that few rows are made and that they show
 * the right indices. The fixture hands the list a hidden template row and a callback that fills in
 * a row's number. RankAt then reads the list as a player would see it, from whatever row lies
 * under a point.
 */
#include "WidgetInput.h"

#include "engine/widgets/Label.h"
#include "engine/widgets/Mask.h"
#include "engine/widgets/RecyclingList.h"

#include <set>
#include <string>

namespace engine {
namespace {

using testing::RectOf;

/// A 300 high viewport over a list of 200 rows 100 high, each row a label that shows its index.
class RecyclingListTest : public testing::WidgetInputTest {
protected:
    RecyclingListTest() {
        // Centred at y = 500 and 300 high, it spans 350 to 650. With rows of 100, y = 600 is the
        // middle of the top row at rest and y = 400 that of the bottom one.
        auto& view = Box(root, "Board", {500, 500}, {600, 300});
        view.AddComponent<Mask>();
        auto& content = testing::AddWidget(view, "Content", *Anchors::FromName("stretchTop"), {0, 0});
        scroll = &view.AddComponent<ScrollRect>();
        scroll->content = &RectOf(content);
        scroll->horizontal = false;
        // Without inertia the content stops where the drag lets go, so positions can be checked
        // straight after.
        scroll->inertia = false;
        list = &view.AddComponent<RecyclingList>();
        auto& row = Box(content, "Row", {}, {600, 100});
        // The label lets raycasts through, so they hit the row itself, whose child Rank can then
        // be looked up.
        testing::AddWidget(row, "Rank", *Anchors::FromName("stretch"), {}).AddComponent<Label>().raycastTarget = false;
        // The template serves only as a pattern; left active it would itself be drawn and hit.
        row.SetActive(false);
        // Indices start at 0 and the text is one higher, so index 150 shows "151". The counter
        // tells how often rows are filled, apart from how many are made.
        list->Generate(row, 200, [this](int index, GameObject& made) {
            made.Find("Rank")->GetComponent<Label>()->text = std::to_string(index + 1);
            ++fills;
        });
        Frame();
    }
    std::string RankAt(glm::vec2 point) {
        // Collected anew before the raycast, so that the point is tested against the rows as they
        // stand now.
        drawer.Collect(renderer);
        auto* hit = drawer.Raycast(point);
        auto* rank = hit ? hit->GetGameObject().Find("Rank") : nullptr;
        return rank ? rank->GetComponent<Label>()->text : "";
    }

    ScrollRect* scroll;
    RecyclingList* list;
    int fills = 0;
};

TEST_F(RecyclingListTest, MakesOnlyTheRowsInViewAndRefillsThemAsTheyScrollIn) {
    EXPECT_EQ(list->RowsMade(), 3u);
    EXPECT_EQ(fills, 3);
    EXPECT_EQ(scroll->content->Size().y, 20000);
    EXPECT_EQ(RankAt({500, 600}), "1");

    // The content follows the pointer up until the view begins part of the way down the third row.
    // A height of 300 then touches four rows, and row 0 has none standing for it.
    Drag({500, 400}, {500, 650});
    EXPECT_EQ(list->RowsMade(), 4u) << "a row straddling each edge";
    EXPECT_EQ(RankAt({500, 600}), "3");
    EXPECT_EQ(list->RowAt(0), nullptr);

    list->ScrollTo(150);
    EXPECT_EQ(RankAt({500, 600}), "151");
    EXPECT_EQ(list->RowsMade(), 4u) << "rows are reused, not made again";
    // Far past the end, so the scroll stops with the last row at the foot of the view.
    list->ScrollTo(1000);
    EXPECT_EQ(RankAt({500, 400}), "200") << "the last row ends at the bottom";
}

TEST_F(RecyclingListTest, AShorterListHidesTheRowsPastItsEnd) {
    // Two rows are 200 high, less than the view's 300, so y = 400 falls in the blank part below
    // them.
    list->SetCount(2);
    EXPECT_EQ(scroll->content->Size().y, 200);
    EXPECT_EQ(RankAt({500, 600}), "1");
    EXPECT_EQ(RankAt({500, 400}), "") << "no third row";
    list->SetCount(0);
    EXPECT_EQ(RankAt({500, 600}), "");
}

} // namespace
} // namespace engine
