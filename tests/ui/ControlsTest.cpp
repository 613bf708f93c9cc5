/*
 * Checks toggles and their groups, selectable list entries, a labelled toggle, the red dot badge,
 * click areas with a shape and the passing on of events. Small subclasses stand in where a test
 * must see which hooks were called and in what order; they append a word to a list that the test
 * compares as a whole. The other tests build plain nodes, send pointer input and read the
 * resulting state. The badge tests also need a progress record made current, which their fixture
 * sets up and takes away again.
 */
#include "UITest.h"

#include "ui/ButtonTween.h"
#include "ui/ClickAreaBehavior.h"
#include "ui/EventTriggerDistributor.h"
#include "ui/QKToggle.h"
#include "ui/RedDotHandler.h"

#include "state/GlobalData.h"

#include "core/Broadcaster.h"

#include "engine/assets/Reflection.h"
#include "engine/widgets/ScrollRect.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

/// A game toggle that notes each change of state it is told of.
class NotingToggle : public QKToggleBase {
public:
    std::vector<std::string> heard;

protected:
    // The state is read inside the hook, so the word shows what the toggle already was when told.
    // The test's listener writes to the same list, and the order of the two entries shows who came
    // first.
    void toggleStateChanged() override { heard.push_back(IsOn() ? "state on" : "state off"); }
};

// Registers the type, so that markup can create it by its tag; naming the base class lets it take
// attributes such as group and isOn.
VRELLIN_COMPONENT(NotingToggle) {
    VRELLIN_INHERIT(QKToggleBase);
}

using ControlsTest = UITest;

TEST_F(ControlsTest, AGameToggleHearsEveryChangeBeforeItsListenersEvenWhenItsGroupKeepsItOn) {
    auto& root = Build(R"(<Node name="Page" transform="RectTransform" anchor="stretch">
  <Node name="Group"><QKToggleGroup/></Node>
  <Node name="A" anchor="center" position="-200,0" size="200,100"><Image/><NotingToggle group="Group" isOn="true"/></Node>
  <Node name="B" anchor="center" position="200,0" size="200,100"><Image/><NotingToggle group="Group"/></Node>
</Node>)");
    auto& a = *root.Find("A")->GetComponent<NotingToggle>();
    auto& b = *root.Find("B")->GetComponent<NotingToggle>();
    auto heardA = a.onValueChanged.Listen([&](bool on) { a.heard.push_back(on ? "told on" : "told off"); });
    // Turning B on makes the group turn A off. Only A has a listener, so A notes the hook and then
    // the listener, while B notes the hook alone.
    Click(b.GetGameObject());
    EXPECT_EQ(a.heard, (std::vector<std::string>{"state off", "told off"}));
    EXPECT_EQ(b.heard, (std::vector<std::string>{"state on"}));
    a.heard.clear();
    b.heard.clear();
    // The group allows no toggle off: the click turns it off, the group turns it back on, and both are told.
    Click(b.GetGameObject());
    EXPECT_TRUE(b.IsOn());
    EXPECT_EQ(b.heard, (std::vector<std::string>{"state on"}));
    EXPECT_TRUE(a.heard.empty());
}

TEST_F(ControlsTest, AGroupTakesTogglesByHandAndNamesAStrangerItIsToldOf) {
    auto& root = Build(R"(<Node name="Page" transform="RectTransform" anchor="stretch">
  <Node name="Group"><QKToggleGroup allowSwitchOff="true"/></Node>
  <Node name="A" anchor="center" position="-200,0" size="200,100"><Image/><QKToggleBase group="Group" isOn="true"/></Node>
  <Node name="Stranger" anchor="center" position="200,0" size="200,100"><Image/><QKToggleBase isOn="true"/></Node>
</Node>)");
    auto& group = *root.Find("Group")->GetComponent<QKToggleGroup>();
    auto& a = *root.Find("A")->GetComponent<QKToggleBase>();
    auto& stranger = *root.Find("Stranger")->GetComponent<QKToggleBase>();
    try {
        group.NotifyToggleOn(stranger);
        // Reached only if the call above does not throw, so a silently accepted stranger fails the
        // test as well.
        ADD_FAILURE() << "a toggle outside the group was taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "QKToggleBase Page/Stranger is not part of ToggleGroup Page/Group");
    }
    EXPECT_TRUE(a.IsOn()) << "nothing is switched for a stranger";

    // The second call must not add another entry: the group then holds A and the stranger, two in
    // all.
    group.RegisterToggle(stranger);
    group.RegisterToggle(stranger);
    EXPECT_EQ(group.Toggles().size(), 2u) << "registered once";
    // The call that threw before is now accepted and switches A off, since the stranger is a
    // member.
    group.NotifyToggleOn(stranger);
    EXPECT_FALSE(a.IsOn());
    group.UnregisterToggle(stranger);
    // Unregistering a toggle that has already left is no error and leaves A in the group.
    group.UnregisterToggle(stranger);
    EXPECT_EQ(group.Toggles().size(), 1u);
}

/// An entry of a list that notes what it is told.
class NotingItem : public QKSelectableItem {
public:
    // Stands behind the answer of Interactable, so a test can switch the entry between usable and
    // not without a real control.
    bool interactable = true;
    std::vector<std::string> heard;

    bool Interactable() const override { return interactable; }
    void SetSelected() override { heard.emplace_back("selected"); }
    void SetDeseleted() override { heard.emplace_back("deselected"); }
    void SetDisabled() override { heard.emplace_back("disabled"); }
};

VRELLIN_COMPONENT(NotingItem) {
    VRELLIN_INHERIT(QKSelectableItem);
}

TEST_F(ControlsTest, AListEntryLightsUnderThePointerWithItsSoundOnlyWhileItCanBeUsed) {
    auto& root = Build(R"(<Node name="Page" transform="RectTransform" anchor="stretch">
  <Node name="Entry" anchor="center" size="300,100"><Image/><NotingItem/></Node>
  <Node name="Away" anchor="bottomLeft" position="50,50" size="10,10"/>
</Node>)");
    auto& item = *root.Find("Entry")->GetComponent<NotingItem>();
    auto hover = [&](const char* path) { Frame({engine::MouseMoved{CenterOf(*root.Find(path))}}); };
    hover("Entry");
    hover("Away");
    EXPECT_EQ(item.heard, (std::vector<std::string>{"selected", "deselected"}));
    EXPECT_EQ(sounds, std::vector<std::string>{"光标选择1"});
    // Selected without a gamepad it lights silently; deselecting is heard whatever it can do.
    item.OnSelect();
    EXPECT_EQ(sounds.size(), 1u);
    // From here on the entry is unusable. Entering, leaving and selecting must add nothing to the
    // cleared list, so its single word comes from the direct call to deselect.
    item.interactable = false;
    item.heard.clear();
    hover("Entry");
    hover("Away");
    item.OnSelect();
    item.OnDeselect();
    EXPECT_EQ(item.heard, std::vector<std::string>{"deselected"});
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(ControlsTest, ALabeledToggleTintsItsLabelWithEveryState) {
    auto& root = Build(R"(<Node name="Page" transform="RectTransform" anchor="stretch">
  <Node name="Sound" anchor="center" size="300,100">
    <Image/><LabeledToggle labelHighlighted="#00FF00" labelSelected="#00FF00" labelPressed="#FF0000" labelFadeDuration="0.2"/>
    <Node name="Text"><Label text="音效"/></Node>
  </Node>
  <Node name="Away" anchor="bottomLeft" position="50,50" size="10,10"/>
</Node>)");
    auto& toggle = *root.Find("Sound")->GetComponent<LabeledToggle>();
    auto& label = *root.Find("Sound/Text")->GetComponent<engine::Label>();
    const glm::vec2 at = CenterOf(toggle.GetGameObject());
    // The pointer arrives and presses in one frame and stays down. That starts a fade of 0.2
    // seconds to red, which the first check meets about halfway and the second finds finished.
    Frame({engine::MouseMoved{at}, engine::KeyChanged{engine::Key::MouseLeft, true}});
    RunSeconds(0.1);
    EXPECT_GT(label.color.g, 0.1f) << "on its way to red, not there at once";
    EXPECT_LT(label.color.g, 0.9f);
    RunSeconds(0.2);
    EXPECT_EQ(label.color, engine::Color(1, 0, 0, 1));
    // The release completes the click and turns the toggle on. Highlighted and selected share one
    // green in the markup, so the expected colour holds for either state.
    Frame({engine::KeyChanged{engine::Key::MouseLeft, false}});
    RunSeconds(0.3);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(label.color, engine::Color(0, 1, 0, 1)) << "hovered again once released";
    // Only alpha is multiplied, so the green stays and the label becomes half transparent after
    // another fade.
    toggle.SetLabelColorMultiplier({1, 1, 1, 0.5f});
    RunSeconds(0.3);
    EXPECT_EQ(label.color, engine::Color(0, 1, 0, 0.5f));
}

/// A menu entry with its badge, over a record whose community dot is on.
class RedDotTest : public UITest {
protected:
    // The members below are initialised before this body runs, so the menu already exists when the
    // record becomes current and its dot is set. The badge therefore cannot have picked up the dot
    // while being built.
    RedDotTest() {
        GlobalData::SetInstance(record);
        record->SetSwitchState(GlobalData::RedDotSwitchKey, GlobalData::RedDot_Community, '1');
    }
    // The current record is taken away first and the base class cleans up after it, so later tests
    // do not find this record.
    void TearDown() override {
        GlobalData::SetInstance(nullptr);
        UITest::TearDown();
    }
    std::shared_ptr<GlobalData> record = std::make_shared<GlobalData>();
    // The offset selects the cell of the red dot switch that the badge shows and clears. It must
    // match the community cell set in the constructor, or the badge would follow another dot. The
    // badge starts inactive, so seeing it proves that the handler switched it on.
    engine::GameObject& menu = Build(R"(<Node name="Menu" transform="RectTransform" anchor="stretch">
  <Node name="Community" anchor="center" size="300,96">
    <Image/><Button/>
    <RedDotHandler redDotObject="Community/RedDot" button="Community" redDotOffset="3"/>
    <Node name="RedDot" anchor="topRight" size="36,36" active="false"><Image raycastTarget="false"/></Node>
  </Node>
</Node>)");
    engine::GameObject& entry = *menu.Find("Community");
    engine::GameObject& dot = *menu.Find("Community/RedDot");
};

TEST_F(RedDotTest, TheBadgeFollowsFreeLookAndAClickClearsItsSavedDot) {
    EXPECT_FALSE(dot.ActiveSelf()) << "as authored until free look starts";
    Broadcaster::Broadcast(EMessageChanel::Freelook, EMessageType::Started);
    EXPECT_TRUE(dot.ActiveSelf());
    Broadcaster::Broadcast(EMessageChanel::Freelook, EMessageType::Ended);
    EXPECT_FALSE(dot.ActiveSelf());
    // Shows the badge again, since ending free look hid it; the click then has something to clear.
    Broadcaster::Broadcast(EMessageChanel::Freelook, EMessageType::Started);
    Click(entry);
    EXPECT_FALSE(dot.ActiveSelf());
    EXPECT_FALSE(record->GetActiveRedDot(GlobalData::RedDot_Community));
    // Starting free look once more tells a cleared record from a badge that was merely hidden: the
    // handler looks at the saved dot again and finds it off.
    Broadcaster::Broadcast(EMessageChanel::Freelook, EMessageType::Started);
    EXPECT_FALSE(dot.ActiveSelf()) << "a cleared dot stays hidden";
}

TEST_F(ControlsTest, AClickAreaTakesTapsOnlyInsideItsShape) {
    auto& root = Build(R"(<Node name="Page" transform="RectTransform" anchor="stretch">
  <Node name="Under" anchor="stretch" size="0,0"><Image/><Button/></Node>
  <Node name="Box" anchor="center" position="-400,0" size="300,200" pivot="0,0"><ClickAreaBehavior/><Button/></Node>
  <Node name="Triangle" anchor="center" position="400,0" size="400,400">
    <PolygonCollider2D points="-200,-200;200,-200;-200,200"/><ClickAreaBehavior/><Button/>
  </Node>
</Node>)");
    std::vector<std::string> clicks;
    std::vector<engine::Subscription> listening;
    // The name is captured by value because the loop variable ends with each round, while the
    // listeners run later. The subscriptions are kept in a vector that lives as long as the test.
    for (const char* name : {"Under", "Box", "Triangle"})
        listening.push_back(root.Find(name)->GetComponent<engine::Button>()->onClick.Listen(
            [&clicks, name] { clicks.emplace_back(name); }));
    // Press and release are sent in separate frames, so that the input is seen going down before
    // it comes up.
    auto tapAt = [&](glm::vec2 at) {
        Frame({engine::MouseMoved{at}, engine::KeyChanged{engine::Key::MouseLeft, true}});
        Frame({engine::KeyChanged{engine::Key::MouseLeft, false}});
    };
    const glm::vec2 centre = CenterOf(*root.Find("Under"));
    // The box follows its rectangle whatever the pivot: the rectangle spans x -400…-100, y 0…200 from the centre.
    tapAt(centre + glm::vec2(-250, 100));
    // The triangle's lower left half takes taps; its upper right half lets them through.
    tapAt(centre + glm::vec2(300, -100));
    // The triangle's node is centred 400 to the right. The tap at 300, -100 is therefore -100,
    // -100 in its own space, inside the lower left half. This one is 150, 150: within the square
    // of 400 but beyond the slanted edge, so the button underneath gets it.
    tapAt(centre + glm::vec2(550, 150));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Box", "Triangle", "Under"}));
    auto& box = *root.Find("Box")->GetComponent<ClickAreaBehavior>();
    // The markup gives this node no collider, whereas the triangle brings its own polygon.
    EXPECT_NE(dynamic_cast<BoxCollider2D*>(box.Collider()), nullptr) << "a box is added when none is given";
}

TEST_F(ControlsTest, AnItemThatPassesItsEventsOnStillDragsTheListAndTakesItsOwnClick) {
    auto& root = Build(R"(<Node name="List" transform="RectTransform" anchor="center" size="600,400">
  <Image/><ScrollRect content="Content" horizontal="false" inertia="false"/>
  <Node name="Content" anchor="stretchTop" pivot="0.5,1" size="0,1200">
    <Node name="Item" anchor="top" position="0,-100" size="500,150">
      <Image/><Button/><EventTriggerDistributor/>
    </Node>
  </Node>
</Node>)");
    auto& item = *root.Find("Content/Item");
    // Names the list as a target for the item's events. The item's button lies over the scroll
    // area and takes the pointer, so without this the drag would not reach the scroll view.
    item.GetComponent<EventTriggerDistributor>()->Add(root);
    int clicked = 0;
    auto click = item.GetComponent<engine::Button>()->onClick.Listen([&] { ++clicked; });
    const glm::vec2 start = CenterOf(item);
    const float before = root.Find("Content")->GetTransform().localPosition.y;
    Frame({engine::MouseMoved{start}, engine::KeyChanged{engine::Key::MouseLeft, true}});
    // Moves up in five steps of 40, 200 in all, as a real drag would. The content is 1200 high in
    // a view of 400, which leaves 800 to scroll, so the end of the list does not cut the movement
    // short.
    for (int step = 1; step <= 5; ++step)
        Frame({engine::MouseMoved{start + glm::vec2(0, 40.0f * step)}});
    Frame({engine::KeyChanged{engine::Key::MouseLeft, false}});
    // The bound is only half the distance dragged, which leaves room for movement spent before the
    // drag is recognised.
    EXPECT_GT(root.Find("Content")->GetTransform().localPosition.y - before, 100) << "the list followed the drag";
    // The count of one covers both gestures: the release at the end of the drag must not have
    // clicked, and this plain click must.
    Click(item);
    EXPECT_EQ(clicked, 1);
    auto& distributor = *item.GetComponent<EventTriggerDistributor>();
    distributor.RemoveAll().Add(root).Remove(root);
    EXPECT_EQ(distributor.targets.size(), 1u) << "a remove takes one listing";
}

} // namespace
