/*
 * Drags and turns the wheel over a scroll view and checks where its content comes to rest. Input
 * goes through whole frames, and results are read as world bounds with y pointing up, so scrolling
 * down raises the content. The viewport spans x 300 to 700 and y 350 to 650.
 */
#include "WidgetInput.h"

#include "engine/widgets/Mask.h"
#include "engine/widgets/ScrollRect.h"

namespace engine {
namespace {

using testing::RectOf;

/// A 400 × 300 viewport at (500, 500) over a 1000 × 1200 content, which starts at its upper left corner.
class ScrollRectTest : public testing::WidgetInputTest {
protected:
    ScrollRectTest() {
        auto& view = Box(root, "Scroll", {500, 500}, {400, 300});
        view.AddComponent<Mask>();
        auto& content = testing::AddWidget(view, "Content", *Anchors::FromName("topLeft"), {1000, 1200});
        // With the pivot at its upper left corner the content starts at (300, 650), and a change
        // of size leaves that corner in place.
        RectOf(content).pivot = {0, 1};
        scroll = &view.AddComponent<ScrollRect>();
        scroll->content = &RectOf(content);
        Frame();
    }
    glm::vec2 ContentTopLeft() const {
        auto bounds = scroll->content->WorldBounds();
        return {bounds.min.x, bounds.max.y};
    }

    ScrollRect* scroll;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentButNeverPastItsEdges) {
    scroll->inertia = false;
    EXPECT_EQ(scroll->NormalizedPosition(), (glm::vec2{0, 1}));
    // The pointer goes (-100, 200), of which the last three quarters count: (-75, 150) from (300,
    // 650) is (225, 800).
    Drag({500, 500}, {400, 700});
    EXPECT_EQ(ContentTopLeft(), (glm::vec2{225, 800})) << "the pointer's path after its first step, the threshold";

    Drag({600, 500}, {1900, 100});
    EXPECT_EQ(ContentTopLeft(), (glm::vec2{300, 650})) << "back at the left edge and the top";
    // Far beyond the room there is, 1000 - 400 = 600 sideways and 1200 - 300 = 900 upwards, so
    // both axes stop at their ends.
    Drag({600, 600}, {-2000, 3000});
    EXPECT_EQ(scroll->content->WorldBounds().max.x, 700) << "the right edge stops at the viewport's";
    EXPECT_EQ(scroll->content->WorldBounds().min.y, 350);
    EXPECT_EQ(scroll->NormalizedPosition(), (glm::vec2{1, 0}));
}

TEST_F(ScrollRectTest, TheWheelScrollsDownAndStopsAtTheEnd) {
    Frame({MouseMoved{{500, 500}}});
    Frame({WheelTurned{{0, -2}}});
    // Each notch moves the content by 60. Twenty more would make 1200, but only 780 of the 900 are
    // left.
    EXPECT_EQ(ContentTopLeft().y, 650 + 120);
    for (int i = 0; i < 20; ++i)
        Frame({WheelTurned{{0, -1}}});
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 0);
    EXPECT_EQ(scroll->content->WorldBounds().min.y, 350);
}

TEST_F(ScrollRectTest, ALetGoInMotionGlidesOnWithInertiaAndStopsWithout) {
    scroll->horizontal = false;
    Drag({500, 400}, {500, 600});
    const float released = ContentTopLeft().y;
    RunFrames(10);
    EXPECT_GT(ContentTopLeft().y, released + 20) << "glides on";
    RunFrames(300);
    EXPECT_EQ(scroll->Velocity(), (glm::vec2{})) << "and comes to rest";
    EXPECT_EQ(ContentTopLeft().x, 300) << "a vertical view does not move sideways";

    scroll->inertia = false;
    Drag({500, 400}, {500, 500});
    const float stopped = ContentTopLeft().y;
    RunFrames(10);
    EXPECT_EQ(ContentTopLeft().y, stopped);
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewStaysAtItsTopLeft) {
    // Content that fits leaves nothing to scroll, so both a drag and a set position are without
    // effect, and the normalized position reads 0 on both axes.
    scroll->content->sizeDelta = {200, 100};
    Drag({500, 500}, {700, 300});
    EXPECT_EQ(ContentTopLeft(), (glm::vec2{300, 650}));
    scroll->SetNormalizedPosition({0.5f, 0.5f});
    EXPECT_EQ(scroll->NormalizedPosition(), (glm::vec2{}));
}

} // namespace
} // namespace engine
