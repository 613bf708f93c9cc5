/*
 * Calls three free functions of the skeletal UI with plain values, without a scene, frames or a
 * renderer: one sizes a render target, one decides how a play request treats the current
 * animation, one turns an event's path into a sound name.
 */
#include "ui/SkeletalAnimation.h"

#include <gtest/gtest.h>

using namespace SkeletalUI;

TEST(SkeletalUI, TheTextureHoldsTheBoundsWithTheirMargin) {
    // A mesh over x −100 … 100 and y 0 … 300.
    const auto target = RenderTargetFor({0, 150}, {100, 150}, 1.2f);
    // The half extents are scaled by 1.2 and doubled: 2 × 100 × 1.2 = 240 and 2 × 150 × 1.2 = 360.
    // The view is left, right, bottom, top around the centre, so its lower edge is 150 − 180 =
    // −30.
    EXPECT_EQ(target.pixels, glm::ivec2(240, 360));
    EXPECT_NEAR(target.view.x, -120, 1e-3);
    EXPECT_NEAR(target.view.y, 120, 1e-3);
    EXPECT_NEAR(target.view.z, -30, 1e-3);
    EXPECT_NEAR(target.view.w, 330, 1e-3);
    EXPECT_EQ(RenderTargetFor({0, 0}, {0, 0}, 1.2f).pixels, glm::ivec2(1, 1)) << "never an empty texture";
}

TEST(SkeletalUI, PlayingResumesAPausedAnimationAndLeavesARunningOneUnlessForced) {
    struct Case {
        std::optional<TrackEntry> current;
        const char* name;
        bool force;
        PlayChoice choice;
    };
    // The fourth row is the one to watch: a paused entry is resumed even when force is set, so
    // pausing outranks forcing.
    for (const auto& [current, name, force, choice] : {
             Case{std::nullopt, "默认", false, PlayChoice::Restart},
             Case{TrackEntry{"默认", 1, false}, "默认", false, PlayChoice::Keep},
             Case{TrackEntry{"默认", 1, false}, "默认", true, PlayChoice::Restart},
             Case{TrackEntry{"默认", 0, false}, "默认", true, PlayChoice::Resume},
             Case{TrackEntry{"默认", 1, true}, "默认", false, PlayChoice::Restart},
             Case{TrackEntry{"挥手", 1, false}, "默认", false, PlayChoice::Restart},
         })
        EXPECT_EQ(ChoosePlay(current, name, force), choice) << name << (current ? " over " + current->name : "");
}

TEST(SkeletalUI, AnEventPlaysItsPathUpToTheFirstDot) {
    EXPECT_EQ(EventSoundName("Voice/laugh.ogg"), "Voice/laugh");
    // Cutting at the last dot would leave "Voice/laugh.v2" here.
    EXPECT_EQ(EventSoundName("Voice/laugh.v2.ogg"), "Voice/laugh");
    EXPECT_EQ(EventSoundName(""), std::nullopt);
}
