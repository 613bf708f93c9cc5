/*
 * Covers a tab strip stepped by an input value, popups loaded by name, and menu buttons that call
 * installed functions. Panels and input come from the UITest fixture, and a log capture picks up
 * the errors that are expected. The functions behind the buttons are static, so the test that
 * installs them also empties them.
 */
#include "UITest.h"

#include "ui/ErrDialog.h"
#include "ui/PopupTabUI.h"
#include "ui/ShowSimpePopupButtonBehaviour.h"

#include "engine/Log.h"

namespace {

using SpecialDialogsTest = UITest;

TEST_F(SpecialDialogsTest, TheTabInputStepsThroughTheTabsStopsAtEitherEndAndKeepsNavigationInside) {
    auto& root = Build(R"(<Node name="Settings" transform="RectTransform" anchor="stretch" size="0,0">
  <PopupTabUI tabs="A;B;C" focusObject="Close"/>
  <Node name="Close"><Image/><Button/></Node>
  <Node name="A"><Image/><Toggle isOn="true"/></Node>
  <Node name="B"><Image/><Toggle/></Node>
  <Node name="C"><Image/><Toggle/></Node>
</Node>)");
    auto& popup = *root.GetComponent<PopupTabUI>();
    // One character per tab in the popup's order: "-x-" means that the second tab alone is on.
    auto on = [&] {
        std::string shown;
        for (const auto& tab : popup.Tabs())
            shown += tab->IsOn() ? "x" : "-";
        return shown;
    };
    // The rows build on each other, since the popup keeps its index: −1 at the first tab stays at
    // 0, and the second 1 at the last tab stays at 2. An input of 0.5 is too weak to step, and −3
    // still moves by a single tab, from 2 to 1.
    for (auto [value, index, toggles] : {std::tuple{-1.0f, 0, "x--"},
                                         {1.0f, 1, "-x-"},
                                         {0.5f, 1, "-x-"},
                                         {1.0f, 2, "--x"},
                                         {1.0f, 2, "--x"},
                                         {-3.0f, 1, "-x-"}}) {
        // With the selection cleared before every input, finding Close selected shows that the
        // input itself put the focus back, even where no tab changed.
        engine::EventSystem::Instance().SetSelected(nullptr);
        popup.HandleTabInput(value);
        EXPECT_EQ(popup.TabIndex(), index) << value;
        EXPECT_EQ(on(), toggles) << value;
        EXPECT_EQ(engine::EventSystem::Instance().Selected(), root.Find("Close")) << value;
    }
}

TEST_F(SpecialDialogsTest, APopupOpenedByNameLoadsOnceAndIsReusedWithoutBlocking) {
    std::vector<ErrDialog*> shown;
    auto remember = [&](ErrDialog& dialog) { shown.push_back(&dialog); };
    ShowSimpePopupButtonBehaviour::ShowOrLoadForget<ErrDialog>("ErrUI", remember).Forget();
    RunFrames(1);
    // No frame runs after this call, so the count of two below shows that a loaded popup reaches
    // the callback within the call.
    ShowSimpePopupButtonBehaviour::ShowOrLoadForget<ErrDialog>("ErrUI", remember).Forget();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(UI().GetManagedUIs().size(), 1u);
    EXPECT_EQ(shown[0]->GetGameObject().Parent(), UI().Container()) << "it lasts the run";
    EXPECT_EQ(InputBlocker::Holding(), 0);

    engine::LogCapture log;
    // ErrUI is already loaded as an ErrDialog, so asking for another type must log the mismatch
    // and leave the callback alone.
    ShowSimpePopupButtonBehaviour::ShowOrLoadForget<PopupTabUI>("ErrUI", [](PopupTabUI&) { FAIL(); }).Forget();
    // The task is kept, not forgotten, so that its fault can be read after the frame.
    auto missing = ShowSimpePopupButtonBehaviour::ShowOrLoadForget<ErrDialog>("NoSuchDialog", remember);
    RunFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Loaded UI is not of type PopupTabUI"));
    EXPECT_TRUE(missing.IsFaulted()) << "a failed load reaches the one who asked";
    EXPECT_EQ(InputBlocker::Holding(), 0) << "the player's input comes back after a failed load too";
}

TEST_F(SpecialDialogsTest, TheLanguageAndNoteButtonsOpenWhatTheGameInstalledForThem) {
    using Buttons = ShowSimpePopupButtonBehaviour;
    auto& buttons = *Build(R"(<Node name="Menu"><ShowSimpePopupButtonBehaviour/></Node>)").GetComponent<Buttons>();
    engine::LogCapture log;
    // No function is installed yet, and the press reports that in the log.
    buttons.ShowLocalizationUI();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to load UI at path: LocalizationUI"));

    std::vector<std::string> opened;
    Buttons::openLocalization = [&opened]() -> engine::Task<> {
        opened.emplace_back("LocalizationUI");
        co_return;
    };
    Buttons::openGoodNote = [&opened]() -> engine::Task<> {
        opened.emplace_back("GoodNoteDialog");
        co_return;
    };
    // Drops earlier sounds, so the list compared below holds just those of the next two presses.
    sounds.clear();
    buttons.ShowLocalizationUI();
    buttons.ShowGoodNoteUI();
    EXPECT_EQ(opened, (std::vector<std::string>{"LocalizationUI", "GoodNoteDialog"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"di1", "di1"}));
    // The installed functions refer to the local list, so they must be gone before it is.
    Buttons::openLocalization = {};
    Buttons::openGoodNote = {};
}

} // namespace
