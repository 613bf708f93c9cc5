/*
 * Loads the press-start panel in the UI test harness and watches the depth-of-field settings it
 * switches on and off. The fixture gives the camera manager its own profile before either test
 * loads the panel, so the effect lands in a struct the tests can read while they step time
 * forward.
 */
#include "scenes/PressStartUI.h"

#include "story/camera/QKCameraManager.h"
#include "ui/UITest.h"

#include "engine/render/PostProcessing.h"

#include <optional>

namespace {

/// The press-start panel with the main camera's effects in a profile of the test's own.
class PressStart : public UITest {
protected:
    PressStart() {
        services.Add<QKCameraManager>(0);
        services.CreateAll();
        services.Get<QKCameraManager>().SetPostProcessVolume(&profile);
    }

    engine::PostProcessProfile profile;
};

TEST_F(PressStart, BlursTheTitleBelowThePanelUntilTheLogoHasGone) {
    auto& panel = Load<PressStartUI>("PressStartUI");
    std::optional<bool> started;
    // The lambda takes references as parameters, since captures would die with the temporary
    // closure while the coroutine is still suspended.
    auto waiting = [](PressStartUI& panel, std::optional<bool>& started) -> engine::Task<> {
        started = co_await panel.WaitForPressStart();
    }(panel, started);
    RunSeconds(3);
    const auto& lens = profile.depthOfField;
    EXPECT_TRUE(lens.active);
    EXPECT_EQ(lens.inFocusFromSortOrder, 50) << "the panel's own canvas stays sharp";
    EXPECT_GT(lens.aperture, 0);

    Click(*panel.GetGameObject().Find("Start"));
    RunSeconds(3);
    EXPECT_FALSE(lens.active) << "the title is sharp again once the logo has dissolved";
    RunSeconds(1);
    EXPECT_EQ(started, true);
}

TEST_F(PressStart, APanelThatGoesWhileItWaitsLeavesNoBlurBehind) {
    auto& panel = Load<PressStartUI>("PressStartUI");
    // The wait is still pending when the panel is destroyed, so no click has ended the blur.
    panel.WaitForPressStart().Forget();
    RunSeconds(1);
    ASSERT_TRUE(profile.depthOfField.active);
    engine::Destroy(panel.GetGameObject());
    RunFrames(2);
    EXPECT_FALSE(profile.depthOfField.active);
}

} // namespace
