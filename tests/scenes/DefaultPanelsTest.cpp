#include "scenes/FadeScreen.h"
#include "scenes/FadeUI.h"
#include "ui/PopupCommonUI.h"

#include "ui/UITest.h"

// The folder the UI service loads at start: what flows find by name or class, for the whole run.
TEST_F(UITest, TheDefaultPanelsAreTheSharedDialogsAndTheFade) {
    auto loading = UI().InstantiateAllUIInFolder("Default", false);
    RunFrames(1);
    ASSERT_TRUE(loading.IsDone());
    ASSERT_FALSE(loading.IsFaulted());
    EXPECT_NE(UI().GetUI<PopupCommonUI>("YesNoDialog"), nullptr);
    EXPECT_NE(UI().GetUI<PopupCommonUI>("NotifyDialog"), nullptr);
    auto* fade = UI().GetUI<FadeUI>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->GetGameObject().Parent(), UI().Container());
    EXPECT_EQ(FadeScreen::Shared().Overlay(), fade);
    FadeScreen::Shared().SetOverlay(nullptr);
}
