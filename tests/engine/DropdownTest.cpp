/*
 * Opens a dropdown with taps, picks an option or taps elsewhere, and checks what is shown and
 * reported. The fixture builds the caption, an inactive list template with one item, and a button
 * where the open list will lie. Its two subscriptions record chosen indexes and clicks on that
 * button, which tells a tap the list took from one that went through it.
 */
#include "WidgetInput.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Toggle.h"

#include <vector>

namespace engine {
namespace {

using testing::AddWidget;

/// A screen-mode dropdown at (500, 800) whose list opens below it, under a button that the open list covers.
class DropdownTest : public testing::WidgetInputTest {
protected:
    DropdownTest() {
        auto& under = Box(root, "Behind", {500, 600}, {300, 80});
        behind = &under.AddComponent<Button>();
        auto& object = Box(root, "ScreenMode", {500, 800}, {300, 80});
        dropdown = &object.AddComponent<Dropdown>();
        dropdown->captionText = &AddWidget(object, "Label", *Anchors::FromName("stretch"), {}).AddComponent<Label>();
        dropdown->captionText->raycastTarget = false;
        // The dropdown's lower edge is at 800 - 40 = 760, so a list 240 high centred 120 below it
        // spans 760 down to 520. Three items of 80 then have their centres at 720, 640 and 560,
        // the heights the tests probe.
        auto& list = AddWidget(object, "Template", *Anchors::FromName("bottom"), {300, 240}, {0, -120});
        list.AddComponent<Image>();
        auto& item = AddWidget(list, "Item", *Anchors::FromName("stretchTop"), {0, 80}, {0, -40});
        item.AddComponent<Image>();
        item.AddComponent<Toggle>();
        AddWidget(item, "Text", *Anchors::FromName("stretch"), {}).AddComponent<Label>().raycastTarget = false;
        list.SetActive(false);
        dropdown->listTemplate = &list;
        dropdown->itemTemplate = &item;
        dropdown->AddOptions({"全屏", "无边框全屏", "窗口模式"});
        listened = dropdown->onValueChanged.Listen([this](int index) { heard.push_back(index); });
        clicked = behind->onClick.Listen([this] { ++behindClicks; });
        Frame();
    }
    std::string TextUnder(glm::vec2 point) {
        drawer.Collect(renderer);
        auto* hit = drawer.Raycast(point);
        // The labels are not ray cast targets, so the ray hits the item's image and the label is
        // looked up beneath it. A miss or an object without a label gives an empty string.
        auto* label = hit ? hit->GetGameObject().GetComponentInChildren<Label>() : nullptr;
        return label ? label->text : "";
    }

    Button* behind;
    Dropdown* dropdown;
    Subscription listened, clicked;
    std::vector<int> heard;
    int behindClicks = 0;
};

TEST_F(DropdownTest, OpensOverEverythingAndAChoiceClosesIt) {
    EXPECT_EQ(dropdown->captionText->text, "全屏");
    Tap({500, 800});
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(TextUnder({500, 720}), "全屏");
    EXPECT_EQ(TextUnder({500, 640}), "无边框全屏") << "the list covers the button behind it";
    EXPECT_EQ(TextUnder({500, 560}), "窗口模式");

    Tap({500, 620}); // the second option, over the button behind
    // The second item spans 600 to 680 and the button 560 to 640, so a tap at 620 lies on both.
    // Indexes start at 0, so the second option reports 1.
    EXPECT_EQ(heard, (std::vector<int>{1}));
    EXPECT_EQ(dropdown->captionText->text, "无边框全屏");
    EXPECT_EQ(behindClicks, 0);
    Frame();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(SceneManager::Instance().ActiveScene().Find("DropdownList"), nullptr) << "the list is gone";
}

TEST_F(DropdownTest, ATapOutsideClosesTheListAndChangesNothing) {
    Tap({500, 800});
    Tap({1500, 200});
    Frame();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(heard.empty());
    Tap({500, 600});
    EXPECT_EQ(behindClicks, 1) << "once closed, the button behind takes taps again";

    // Three options have indexes 0 to 2, so 9 becomes 2, and this setter calls no listener.
    dropdown->SetValueWithoutNotify(9);
    EXPECT_EQ(dropdown->Value(), 2) << "clamped to the options";
    EXPECT_TRUE(heard.empty());
}

} // namespace
} // namespace engine
