/*
 * Checks weighted random choice, first through a picker that maps a draw below the weight sum to
 * an item, then through a one-call helper over a list. Fixed draws test the mapping exactly, while
 * large samples test the frequencies within wide margins. A last test covers a date comparison.
 */
#include "core/RandomPick.h"

#include "engine/EngineTest.h"

namespace {

using RandomPickTest = EngineTest;

TEST_F(RandomPickTest, GivesEachItemAsManyDrawsAsItsWeight) {
    for (auto mode : {RandomWeightAlgrithm::Fair, RandomWeightAlgrithm::Average}) {
        const RandomPick<int> music({{0, 70}, {1, 30}}, mode);
        // The weights add up to 100. The item with 30 owns draws 0 to 29 and the one with 70 owns
        // 30 to 99, although it was listed first.
        for (auto [draw, item] : {std::pair{0, 1}, {29, 1}, {30, 0}, {99, 0}})
            EXPECT_EQ(music.ItemForDraw(draw), item) << "draw " << draw;
        int ones = 0;
        for (int i = 0; i < 2000; ++i)
            ones += music.PickOne();
        // The items are 0 and 1, so the sum counts the ones: 30% of 2000 is 600, with a standard
        // deviation near 20.
        EXPECT_NEAR(ones, 600, 100);
        const RandomPick<int> zero({{7, 0}, {8, 5}}, mode);
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(zero.PickOne(), 8);
    }
}

TEST_F(RandomPickTest, AnswersTheDefaultWhenNothingCanBePicked) {
    RandomPick<std::string> picker({{"a", 1}}, RandomWeightAlgrithm::Fair);
    EXPECT_THROW(picker.Add("a", 2), std::invalid_argument);
    EXPECT_EQ(picker.PickArray(3), (std::vector<std::string>{"a", "a", "a"}));
    EXPECT_THROW(picker.PickArray(-1), std::invalid_argument);
    picker.Reset(RandomWeightAlgrithm::Average);
    EXPECT_EQ(picker.PickOne(), "");
    EXPECT_TRUE(picker.PickArray(3).empty());
    picker.Add("x", std::numeric_limits<int>::max());
    // Adding accepts weights whose total exceeds an int; the overflow surfaces only when the sum
    // is asked for.
    picker.Add("y", 1);
    EXPECT_THROW(picker.GetSum(), std::overflow_error);
}

} // namespace

#include "core/Utils.h"

namespace {

TEST_F(RandomPickTest, UtilsPickNeverChoosesAWeightOfZero) {
    const std::vector<std::string> items{"a", "b", "c"};
    int first = 0;
    for (int i = 0; i < 4000; ++i) {
        const auto& item = Utils::RandomPick(items, {1, 0, 3});
        ASSERT_NE(item, "b");
        first += item == "a";
    }
    // Weight 1 of 4 gives 1000 in 4000 picks, with a deviation near 27.
    EXPECT_NEAR(first, 1000, 150);
    // With nothing to weigh, the first item is the answer.
    EXPECT_EQ(Utils::RandomPick(items, {0, 0, 0}), "a");
    EXPECT_THROW(Utils::RandomPick(std::vector<std::string>{}), std::out_of_range);
    for (int i = 0; i < 100; ++i) {
        const float fraction = Utils::Random01();
        ASSERT_TRUE(fraction >= 0 && fraction <= 1) << fraction;
    }
}

TEST(Utils, TellsTimesLessThanADayApart) {
    using engine::DateTime;
    const DateTime late(2026, 3, 1, 23, 59), early(2026, 3, 2, 0, 1), later(2026, 3, 3, 0, 59);
    // Elapsed time decides, not the calendar: two minutes across midnight count as the same day,
    // in either order, but the 25 hours from late to later do not.
    for (auto [t1, t2, same] : {std::tuple{late, early, true},
                                {early, late, true},
                                {later, late, false},
                                {late, later, false},
                                {DateTime(2020, 1, 1), later, false}})
        EXPECT_EQ(Utils::IsTheSameDay(t1, t2), same) << t1.ToString() << " / " << t2.ToString();
}

} // namespace
