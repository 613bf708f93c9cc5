/*
 * Checks that DissolveStep lowers the amount evenly with elapsed time and stops at exactly 0.
 */
#include "workshop/UGC/CreateAnimation/CreateZuroAnimationController.h"

#include <gtest/gtest.h>

TEST(CreateZuroAnimation, ThePreviewComesIntoViewOverTheDissolveDuration) {
    float amount = 1;
    int frames = 0;
    while (amount != 0 && frames < 1000) {
        amount = DissolveStep(amount, 1.0f / 60, 2);
        ++frames;
    }
    EXPECT_EQ(amount, 0);
    EXPECT_NEAR(frames, 120, 1) << "two seconds at sixty frames";
    // The step is elapsed time over duration: 1 - 0.5 / 2 = 0.75.
    EXPECT_FLOAT_EQ(DissolveStep(1, 0.5f, 2), 0.75f);
    EXPECT_EQ(DissolveStep(0.2f, 0.5f, 2), 0) << "within one step it lands";
    EXPECT_EQ(DissolveStep(1, 0.1f, 0), 0) << "no duration shows it at once";
}
