/*
 * Feeds touch polls and the Ctrl flag into one holder and reads back the time scale, which is 1 or
 * 2.
 */
#include "puzzle/ZuroFastForward.h"

#include <gtest/gtest.h>

namespace {

TEST(ZuroFastForward, ATouchCountsOnlyOnceHeldLongEnoughAndCtrlAtOnce) {
    ZuroFastForward hold;
    hold.PollTouch(true, true, 0.5f);
    EXPECT_EQ(hold.TimeScale(), 1.0f);
    // Held time adds up over polls: 0.5 s is too short, 0.5 + 0.3 = 0.8 s is enough.
    hold.PollTouch(true, true, 0.3f);
    EXPECT_EQ(hold.TimeScale(), 2.0f);

    hold.SetKeyboard(true);
    hold.PollTouch(true, false, 0.1f);
    EXPECT_EQ(hold.TimeScale(), 2.0f) << "Ctrl still holds";
    hold.SetKeyboard(false);
    EXPECT_EQ(hold.TimeScale(), 1.0f);

    hold.PollTouch(false, true, 1.0f);
    EXPECT_EQ(hold.TimeScale(), 1.0f) << "a touch before the story starts does not count";
    hold.PollTouch(true, true, 0.9f);
    hold.Reset();
    EXPECT_EQ(hold.TimeScale(), 1.0f);
    EXPECT_FALSE(hold.Holding());
}

} // namespace
