/*
 * Checks how stamina comes back over time and how it is spent. One point returns per interval of
 * 2820 s, up to a ceiling of 20 and within a daily budget. Some tests call the manager directly,
 * while others move the device clock and the game timer, together or apart.
 */
#include "StateFixture.h"

using namespace std::chrono;

namespace {

struct Recovery {
    int value;
    engine::Ticks away;
    int budget;
    int regained;
    int budgetAfter;
    engine::Ticks lastRecoverMoved;
};

constexpr int Interval = 2820;

} // namespace

class Stamina : public StateTest {};

TEST_F(Stamina, RegeneratesWholeIntervalsUnderTheCeilingAndTheDailyBudget) {
    const seconds interval(Interval);
    // 8560 s away holds three whole intervals, so 10 becomes 13, the budget falls from 54 to 51,
    // and the last 100 s still count towards the next point. At 19 the ceiling allows a single
    // point, and a budget of 2 stops five due points at two. Above the ceiling nothing is gained
    // and the start moves on by the full ten hours.
    for (const Recovery& c :
         {Recovery{10, 3 * interval + seconds(100), 54, 3, 51, 3 * interval},
          Recovery{19, hours(10), 54, 1, 53, interval}, Recovery{10, 5 * interval, 2, 2, 0, 2 * interval},
          Recovery{25, hours(10), 54, 0, 54, hours(10)}, Recovery{10, interval - seconds(1), 54, 0, 54, {}}}) {
        LiveTokenManager& manager = *record().liveStamMgr;
        record().stam.SilentSet(c.value);
        manager.currentTokenLimit = c.budget;
        const engine::DateTime start = Dates::LocalNow();
        manager.lastRecoverTime = start;
        manager.Update(start + c.away);
        EXPECT_EQ(record().TotalSta(), c.value + c.regained) << c.value;
        EXPECT_EQ(manager.currentTokenLimit, c.budgetAfter) << c.value;
        EXPECT_EQ(manager.lastRecoverTime - start, c.lastRecoverMoved) << c.value;
    }
}

TEST_F(Stamina, SpendingBelowTheCeilingStartsOneWaitSizedToTheNextPoint) {
    record().stam.SetValue(20);
    EXPECT_EQ(timer.Pending(), 0u);
    ASSERT_TRUE(record().TryConsumeSta(1));
    EXPECT_EQ(timer.Pending(), 1u);
    EXPECT_EQ(timer.NextDelay(), seconds(Interval));
    Pass(seconds(Interval - 1));
    EXPECT_EQ(record().TotalSta(), 19);
    Pass(seconds(1));
    EXPECT_EQ(record().TotalSta(), 20);
    EXPECT_EQ(timer.Pending(), 0u);
}

TEST_F(Stamina, BankedTimeComesBackAtOnceAfterTheCeilingWasReachedByItself) {
    record().liveStamMgr->lastRecoverTime = Dates::LocalNow();
    record().stam.SetValue(19);
    Pass(seconds(Interval));
    EXPECT_EQ(record().TotalSta(), 20);
    // A full interval later the ceiling is still held, so nothing restarts the count until it is spent.
    Pass(seconds(Interval));
    // The interval spent at the ceiling was kept, so the point spent here is already due and
    // returns with the next small step.
    record().TryConsumeSta(1);
    Pass(milliseconds(1));
    EXPECT_EQ(record().TotalSta(), 20);
}

TEST_F(Stamina, FasterGameTimeEndsTheWaitEarlyAndTheNextWaitCoversTheRest) {
    record().TryConsumeSta(6);
    // At double speed the game clock reaches the end of the wait when half the device time has passed.
    clock.Advance(seconds(Interval / 2));
    timer.Advance(seconds(Interval));
    EXPECT_EQ(record().TotalSta(), 19);
    EXPECT_EQ(timer.NextDelay(), seconds(Interval / 2));
}

TEST_F(Stamina, SpendingChecksTheAmount) {
    for (auto [have, spend, allowed, left] :
         {std::tuple{2, 0, true, 2}, {2, -2, true, 2}, {2, 3, false, 2}, {5, 3, true, 2}}) {
        record().stam.SilentSet(have);
        EXPECT_EQ(record().TryConsumeSta(spend), allowed) << have << " " << spend;
        EXPECT_EQ(record().TotalSta(), left) << have << " " << spend;
    }
    // With this flag set, spending 3 out of 2 is allowed and takes nothing.
    TmpData::Instance().VenueDebugMode = true;
    record().stam.SilentSet(2);
    EXPECT_TRUE(record().TryConsumeSta(3));
    EXPECT_EQ(record().TotalSta(), 2);
}
