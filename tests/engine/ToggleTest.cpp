/*
 * Taps and sets three toggles that share a group and checks which stay on, which marks show, and
 * what the listeners hear and in what order. The fixture lays them out, has their listeners write
 * into one list, and runs a frame so that taps can find them. Tests clear that list between steps
 * when only later events matter.
 */
#include "WidgetInput.h"

#include "engine/widgets/Toggle.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

/// Three toggles side by side in one group, each noting what its listeners hear.
class ToggleTest : public testing::WidgetInputTest {
protected:
    ToggleTest() {
        group = &root.AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            // Centres fall at x 200, 500 and 800, the points TapToggle aims at, so the two
            // formulas must change together.
            auto& object = Box(root, "Toggle" + std::to_string(i), {200.0f + 300 * i, 500}, {200, 100});
            auto& toggle = object.AddComponent<Toggle>();
            toggle.graphic = &testing::AddWidget(object, "Mark", {}, {40, 40}).AddComponent<Image>();
            toggle.SetGroup(group);
            // The index is captured by value, as the loop variable is gone when the listener runs.
            subscriptions.push_back(toggle.onValueChanged.Listen(
                [this, i](bool on) { heard.push_back(std::to_string(i) + (on ? " on" : " off")); }));
            toggles.push_back(&toggle);
        }
        Frame();
    }
    void TapToggle(int index) { Tap({200.0f + 300 * index, 500}); }

    ToggleGroup* group;
    std::vector<Toggle*> toggles;
    std::vector<Subscription> subscriptions;
    std::vector<std::string> heard;
};

TEST_F(ToggleTest, AGroupKeepsOneOnAndItsMarkShows) {
    TapToggle(0);
    TapToggle(2);
    // The group switches the old one off before the new one announces itself.
    EXPECT_EQ(heard, (std::vector<std::string>{"0 on", "0 off", "2 on"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
    EXPECT_TRUE(toggles[2]->graphic->Enabled());
    EXPECT_FALSE(toggles[0]->graphic->Enabled());

    heard.clear();
    TapToggle(2);
    EXPECT_TRUE(toggles[2]->IsOn()) << "the one on stays on";
    EXPECT_EQ(heard, (std::vector<std::string>{"2 on"})) << "and says so";
}

TEST_F(ToggleTest, AGroupThatAllowsNoneLetsTheLastOneOff) {
    group->allowSwitchOff = true;
    TapToggle(1);
    TapToggle(1);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"1 on", "1 off"}));
}

TEST_F(ToggleTest, ASilentSetSwitchesTheOthersOffWithoutAWord) {
    toggles[0]->SetIsOn(true);
    heard.clear();
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_FALSE(toggles[0]->graphic->Enabled()) << "the mark follows a silent change too";
}

TEST_F(ToggleTest, ADisabledToggleLeavesTheGroupAndComesBackOn) {
    toggles[0]->SetIsOn(true);
    toggles[1]->SetEnabled(false);
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(toggles[0]->IsOn()) << "a toggle outside the list touches nobody";
    heard.clear();
    // Coming back while on, it switches toggle 0 off but sends no event of its own.
    toggles[1]->SetEnabled(true);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"0 off"}));

    // Never put in the group, so the group refuses to hear from it.
    auto& stranger = root.AddComponent<Toggle>();
    EXPECT_THROW(group->NotifyToggleOn(stranger), std::invalid_argument);
}

} // namespace
} // namespace engine
