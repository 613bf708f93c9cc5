/*
 * Checks when an input shortcut may click the button it sits on. The first test hands input values
 * straight to one shortcut and changes which modal panel is in front. The second goes through a
 * real input manager, whose sampler passes a press and its release to two shortcuts bound to the
 * same input. Both count clicks through the buttons' own click events.
 */
#include "UITest.h"

#include "ui/ButtonShortcuts.h"
#include "ui/ErrDialog.h"
#include "ui/PopupCommonUI.h"

#include "story/input/QKInputManager.h"

namespace {

using ButtonShortcutsTest = UITest;

TEST_F(ButtonShortcutsTest, AShortcutClicksOnlyWhileItsPanelIsNotBehindAModalOne) {
    auto& owner = Load<PopupCommonUI>("Default/YesNoDialog");
    auto& other = Load<ErrDialog>("ErrUI");
    owner.modal = other.modal = true;
    auto& root = Build(R"(<Node name="Menu" transform="RectTransform" anchor="stretch" size="0,0">
  <Node name="Backdrop"><CanvasGroup/><CanvasGroupModalChangerBehaviour/></Node>
  <Node name="Close"><Image/><Button/><ButtonAutoBind Key="Cancel"/></Node>
</Node>)");
    auto& shortcut = *root.Find("Close")->GetComponent<ButtonAutoBind>();
    shortcut.owner = &owner;
    int clicks = 0;
    auto counting = shortcut.btn->onClick.Listen([&] { ++clicks; });
    auto& menu = *root.Find("Backdrop")->GetComponent<engine::CanvasGroup>();

    // The value is passed in by hand, so this test needs no input service.
    shortcut.HandleInputChange(1);
    EXPECT_EQ(clicks, 1) << "no modal panel is up";
    owner.Show();
    RunFrames(1);
    shortcut.HandleInputChange(1);
    EXPECT_EQ(clicks, 2) << "its own panel is in front";
    EXPECT_FALSE(menu.interactable) << "a modal panel takes input from what lies behind";
    other.Show();
    RunFrames(1);
    shortcut.HandleInputChange(1);
    EXPECT_EQ(clicks, 2) << "another modal panel is in front";
    other.Hide();
    owner.Hide();
    // Gives both panels time to finish hiding before the menu behind is expected to take input
    // again.
    RunSeconds(0.5);
    EXPECT_TRUE(menu.interactable);
    // No modal panel is up any more, so only the disabled button can hold the click back.
    shortcut.btn->interactable = false;
    shortcut.HandleInputChange(1);
    EXPECT_EQ(clicks, 2) << "a disabled button is not clicked";
}

// Two panels may put a shortcut on one input: a release presses both buttons, and a disabled shortcut none.
TEST_F(ButtonShortcutsTest, ShortcutsOnOneInputEachPressTheirButton) {
    // This container is made current before the nodes are built, so that shortcuts coming to life
    // look up their input in it.
    novel::ServiceContainer withInput;
    withInput.Add<QKInputManager, novel::IInputService>(0);
    withInput.CreateAll();
    withInput.InitializeAll().Forget();
    novel::ServiceContainer::SetCurrent(&withInput);
    auto& root = Build(R"(<Node name="Menus" transform="RectTransform" anchor="stretch" size="0,0">
  <Node name="Back"><Image/><Button/><ButtonShortCut actionReference="Cancel"/></Node>
  <Node name="Close"><Image/><Button/><ButtonShortCut actionReference="Cancel"/></Node>
</Node>)");
    int back = 0, close = 0;
    auto backs = root.Find("Back")->GetComponent<engine::Button>()->onClick.Listen([&] { ++back; });
    auto closes = root.Find("Close")->GetComponent<engine::Button>()->onClick.Listen([&] { ++close; });
    auto& cancel = *withInput.Get<QKInputManager>().GetSampler("Cancel");
    cancel.Activate(1);
    EXPECT_EQ(back + close, 0) << "the press alone presses nothing";
    cancel.Activate(0);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(close, 1);
    root.Find("Close")->SetActive(false);
    cancel.Activate(1);
    cancel.Activate(0);
    EXPECT_EQ(back, 2);
    EXPECT_EQ(close, 1);
    // The nodes go, and a frame runs, while their container is still current. The container is
    // local to this test, so the fixture's own must be put back before it is destroyed.
    engine::Destroy(root);
    RunFrames(1);
    novel::ServiceContainer::SetCurrent(&services);
}

} // namespace
