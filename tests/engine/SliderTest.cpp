/*
 * Builds a horizontal slider from 0 to 10 and moves it by simulated drags and key presses, then
 * checks its value and the anchors of its fill and handle. The fixture's listener records every
 * announced value in `heard`, which is how a test tells an announced change from a silent one.
 */
#include "WidgetInput.h"

#include "engine/widgets/Slider.h"

#include <vector>

namespace engine {
namespace {

class SliderTest : public testing::WidgetInputTest {
protected:
    /// A bar 400 wide from x = 300 to 700, with a fill and a handle moving in the bar's own rectangle.
    SliderTest() {
        auto& bar = Box(root, "Volume", {500, 300}, {400, 40});
        slider = &bar.AddComponent<Slider>();
        slider->fillRect = &testing::RectOf(testing::AddWidget(bar, "Fill", {}, {0, 0}));
        slider->handleRect = &testing::RectOf(testing::AddWidget(bar, "Handle", {}, {30, 40}));
        slider->minValue = 0;
        slider->maxValue = 10;
        listened = slider->onValueChanged.Listen([this](float value) { heard.push_back(value); });
        Frame();
    }

    Slider* slider;
    Subscription listened;
    std::vector<float> heard;
};

TEST_F(SliderTest, PressingAndDraggingSetsTheValueAndPlacesFillAndHandle) {
    // The press is 100 into a bar of 400, so 0.25 * 10 = 2.5. The release at 900 lies beyond the
    // right end at 700.
    Drag({400, 300}, {900, 300});
    EXPECT_EQ(heard.front(), 2.5f) << "the press itself sets the value";
    EXPECT_EQ(slider->Value(), 10) << "dragged past the end, clamped";
    EXPECT_EQ(slider->fillRect->anchors.max.x, 1);

    slider->wholeNumbers = true;
    // 440 is 140 into the bar: 0.35 * 10 = 3.5, rounded to 4. The handle follows the rounded
    // value, to 300 + 0.4 * 400 = 460.
    Drag({700, 300}, {440, 300});
    EXPECT_EQ(slider->Value(), 4) << "3.5 rounds to a whole number";
    EXPECT_FLOAT_EQ(slider->handleRect->anchors.min.x, 0.4f);
    EXPECT_FLOAT_EQ(slider->handleRect->WorldBounds().Center().x, 460);
}

TEST_F(SliderTest, ArrowKeysStepAlongItsAxisAndSilentSetsStayQuiet) {
    slider->SetValueWithoutNotify(5);
    EXPECT_TRUE(heard.empty());
    slider->Select();
    Press(Key::Right);
    Press(Key::Up);
    EXPECT_EQ(heard, (std::vector<float>{6})) << "up is across a horizontal slider";
    // With the axis reversed, the right key lowers the value, from 6 back to 5.
    slider->direction = SliderDirection::RightToLeft;
    Press(Key::Right);
    EXPECT_EQ(slider->Value(), 5);
}

} // namespace
} // namespace engine
