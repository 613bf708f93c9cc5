/*
 * Feeds a typewriter with text and frame lengths and checks how many characters show and when it
 * reports being shown or gone. Events come from Update, so Show, Skip and Disappear are followed
 * by one before an event is read.
 */
#include "engine/text/Typewriter.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Typewriter, RevealsSeveralCharactersInALongFrameAndPausesAtPunctuation) {
    Typewriter writer;
    // Delays and steps are multiples of 1/8, which floats add exactly, so a character falls due on
    // the very step that reaches it.
    writer.delays = {.normal = 0.125f, .middlePause = 0.5f, .longPause = 1.0f};
    writer.Show(U"焦面 包，好。");
    EXPECT_EQ(writer.VisibleCount(), 0u);
    struct Step {
        float seconds;
        std::size_t visible;
        bool shown;
    };
    // 焦 at once, 面 a beat later; the space costs nothing, so 包 comes with it; then the comma's pause.
    for (auto [seconds, visible, shown] : {Step{0, 1, false},
                                           {0.125f, 2, false},
                                           {0.125f, 4, false},
                                           {0.125f, 5, false},
                                           {0.25f, 5, false},
                                           {0.25f, 6, false},
                                           {0.125f, 7, true}}) {
        // The comma holds for 0.5, two steps of 0.25, before 好 comes; the last character ends the
        // text without waiting out its own long pause.
        auto events = writer.Update(seconds);
        EXPECT_EQ(writer.VisibleCount(), visible) << "after " << seconds;
        EXPECT_EQ(events.shown, shown) << "after " << seconds;
    }
    EXPECT_FALSE(writer.Update(1).shown) << "the event fires once";

    writer.Show(U"面包师独居");
    EXPECT_TRUE(writer.Update(10).shown) << "a long frame reveals everything at once";
    EXPECT_EQ(writer.VisibleCount(), 5u);
}

TEST(Typewriter, EmptyTextStillReportsShownAndDisappeared) {
    Typewriter writer;
    writer.Show(U"");
    EXPECT_EQ(writer.CurrentPhase(), Typewriter::Phase::Showing) << "no event before the next update";
    EXPECT_TRUE(writer.Update(0.016f).shown);

    writer.Disappear();
    EXPECT_TRUE(writer.Update(0.016f).disappeared);
    EXPECT_EQ(writer.CurrentPhase(), Typewriter::Phase::Gone);
}

TEST(Typewriter, SkipShowsAllAndDisappearingHidesFromTheEnd) {
    Typewriter writer;
    writer.delays.disappearance = 0.125f;
    writer.Show(U"完美的橱窗");
    writer.Update(0);
    writer.Skip();
    EXPECT_EQ(writer.VisibleCount(), 5u);
    EXPECT_TRUE(writer.Update(0).shown);

    writer.Disappear();
    // The first character goes at once, so 5 becomes 4 in no time; then 0.25 takes two at 0.125
    // each.
    EXPECT_FALSE(writer.Update(0).disappeared);
    EXPECT_EQ(writer.VisibleCount(), 4u);
    EXPECT_FALSE(writer.Update(0.25f).disappeared);
    EXPECT_EQ(writer.VisibleCount(), 2u);
    EXPECT_TRUE(writer.Update(0.25f).disappeared);
    EXPECT_EQ(writer.VisibleCount(), 0u);
}

} // namespace
} // namespace engine
