/*
 * Checks the record's daily limits, watched-ad count and ad rewards against a clock and a random
 * source that the tests control. The fixture starts one minute before the business day turns, so
 * advancing the clock by a minute is enough to cross it. Tests that depend on a roll install
 * ScriptedRandom, whose list is used up from the front; it must therefore follow the order in
 * which the claim makes its draws.
 */
#include "StateFixture.h"

#include "engine/Clock.h"

#include <deque>

using namespace std::chrono;

/// Hands out the draws a test lists, in order.
class ScriptedRandom : public engine::IRandom {
public:
    float Value() override { return next(); }
    // Notes the band asked for and answers with its lower bound. It takes nothing from values, so
    // integer rolls don't shift the listed draws.
    int Range(int min, int maxExclusive) override {
        ranges.emplace_back(min, maxExclusive);
        return min;
    }
    float next() {
        // A used-up list gives 0, so a test that doesn't care about the rolls can leave it empty.
        const float value = values.empty() ? 0.0f : values.front();
        if (!values.empty())
            values.pop_front();
        return value;
    }
    std::deque<float> values;
    std::vector<std::pair<int, int>> ranges;
};

class Daily : public StateTest {
protected:
    // The day turns at 16:00 UTC, which is midnight at UTC+8.
    Daily() : StateTest(Dates::Utc(2026, 6, 17, 15, 59, 0)) {}
    // Replaces only the random source; the fixture's own clocks are passed on, so clock.Advance
    // keeps working.
    void useScriptedDraws() { engine::Clocks::Install(frameClock, clock, scripted); }
    ScriptedRandom scripted;
};

TEST_F(Daily, TheLocalDayChangesAtSixteenUtcAndResetsTheCounters) {
    EXPECT_EQ(record().localDailyBusinessDayKey, "20260617");
    EXPECT_FALSE(record().ApplyDailyRefreshIfNeeded());
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(record().TryConsumePieceToStaExchange()) << i;
    EXPECT_FALSE(record().TryConsumePieceToStaExchange());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(record().TryConsumePieceToUnlockHint()) << i;
    EXPECT_FALSE(record().TryConsumePieceToUnlockHint());
    EXPECT_EQ(record().GetRemainingHintUsePieceCount(), 0);
    record().RecordRewardAdWatch();

    // Read after the limits are used up, so the difference below counts only the save made by the
    // refresh.
    const int saves = gateway.provider->saves;
    clock.Advance(minutes(1));
    EXPECT_TRUE(record().ApplyDailyRefreshIfNeeded());
    EXPECT_EQ(gateway.provider->saves, saves + 1);
    EXPECT_EQ(record().localDailyBusinessDayKey, "20260618");
    EXPECT_EQ(record().GetRemainingPieceToStaExchangeCount(), 6);
    EXPECT_EQ(record().GetRemainingHintUsePieceCount(), 3);
    EXPECT_EQ(record().DailyAdCount, 0);
    // Without a trusted clock the stamina budget and the claim flags stay as they are.
    EXPECT_TRUE(record().trustedStaminaBusinessDayKey.empty());
}

TEST_F(Daily, TheFreeFirstHintIsThereOnDayOne) {
    EXPECT_TRUE(record().TryConsumeDailyFirstHintFree());
    EXPECT_FALSE(record().TryConsumeDailyFirstHintFree());
}

TEST_F(Daily, TheFirstAdOfTheDayCountsTheBonusStat) {
    OwnDetails("7", "2200");
    record().RecordRewardAdWatchWithDailyFirstBonus();
    // The first ad counts 1 plus the bonus stat of 2. The next counts 1 only, which makes 4.
    EXPECT_EQ(record().DailyAdCount, 3);
    record().RecordRewardAdWatchWithDailyFirstBonus();
    EXPECT_EQ(record().DailyAdCount, 4);
}

TEST_F(Daily, EachClaimTakesFiveWatchedAds) {
    useScriptedDraws();
    record().dailyAdRewardState->SetWatchedAdCount(12);
    DailyAdRewardResult reward;
    EXPECT_TRUE(record().TryClaimDailyAdReward(reward));
    EXPECT_EQ(record().DailyAdCount, 7);
    EXPECT_TRUE(record().TryClaimDailyAdReward(reward));
    EXPECT_EQ(record().DailyAdCount, 2);
    EXPECT_FALSE(record().TryClaimDailyAdReward(reward));
    // The same object went through the two paid claims, so this shows that a refused claim
    // overwrites the old result with zeros. The 2 ads left are short of the 5 needed.
    EXPECT_EQ(reward, DailyAdRewardResult(0, 0));
}

TEST_F(Daily, ClaimedRewardsRollInTheirBands) {
    useScriptedDraws();
    struct Roll {
        float draw;
        int stamina;
    };
    for (auto [draw, stamina] : {Roll{0.5f, 4}, Roll{0.85f, 5}, Roll{0.95f, 6}, Roll{0.99f, 20}}) {
        scripted.values = {draw};
        // The draw is held against three thresholds: 0.5 is under 0.78 and gives the base of 4,
        // 0.85 is under 0.9 and gives 5, 0.95 is under 0.98 and gives 6, and 0.99 passes them all
        // and gives 20.
        EXPECT_EQ(GlobalData::RollDailyAdReward(4, 20, 0.78f, 0.9f, 0.98f), stamina) << draw;
    }
    for (auto [draw, band] : {std::pair{0.5f, std::pair{6, 9}}, {0.9f, {9, 14}}, {0.98f, {14, 20}}, {1.0f, {20, 25}}}) {
        scripted.values = {draw};
        // Range calls pile up in the list, so it is emptied for at(0) to be this draw's band.
        // Upper bounds are exclusive: {6, 9} can give 6, 7 or 8.
        scripted.ranges.clear();
        GlobalData::RollDailyAdRewardSmallPiece();
        EXPECT_EQ(scripted.ranges.at(0), band) << draw;
    }
    // Two bonus layers: one draw each for stamina, then one each for small pieces.
    OwnDetails("7", "2200");
    record().dailyAdRewardState->SetWatchedAdCount(5);
    // The first two draws settle the base reward, 4 stamina and 6 small pieces, as Range answers
    // with its lower bound. The bonus layers then add 1 stamina from 0.5 and 0.99, and 5 small
    // pieces from 0.2 and 0.7.
    scripted.values = {0.1f, 0.1f, 0.5f, 0.99f, 0.2f, 0.7f};
    DailyAdRewardResult reward;
    ASSERT_TRUE(record().TryClaimDailyAdReward(reward));
    EXPECT_EQ(reward, DailyAdRewardResult(4 + 1, 6 + 2 + 3));
}

TEST_F(Daily, SmallPiecesBeyondEightBecomePieces) {
    record().goodQuestionRewardManager->SetCurrentCount(5);
    const int pieces = record().piece.Value();
    int notified = 0;
    // Kept in a variable so that the same listener can be removed at the end, before the local it
    // counts into goes out of scope.
    const IntPropValue::ValueListener count = [&notified](int) { ++notified; };
    record().piece.AddListener(count);
    record().ApplyDailyAdReward({0, 13});
    EXPECT_EQ(record().goodQuestionRewardManager->CurrentCount(), 2);
    EXPECT_EQ(record().piece.Value(), pieces + 2);
    // Both pieces arrive in a single change of the value, so a listener hears of them once.
    EXPECT_EQ(notified, 1);
    record().piece.RemoveListener(count);
}

TEST(DailyAdRewardResults, TellTheirKind) {
    EXPECT_EQ(DailyAdRewardResult(DailyAdRewardType::SmallPiece, 7), DailyAdRewardResult(0, 7));
    EXPECT_EQ(DailyAdRewardResult(0, 7).Type(), DailyAdRewardType::SmallPiece);
    // When both amounts are present, stamina decides the kind.
    EXPECT_EQ(DailyAdRewardResult(3, 7).Type(), DailyAdRewardType::Stam);
    EXPECT_EQ(DailyAdRewardResult(3, 7).Add(1, 1), DailyAdRewardResult(4, 8));
}
