/*
 * Runs the time commands of the debug console against a game whose clocks the test can set. The
 * fixture builds the services, the state manager and the null platform, loads a new game and
 * counts the saves made after that. Tests issue a command or move a clock, then check the log, the
 * record and the save count. The trusted clock and the device's clock are moved separately to show
 * which limits follow which of them.
 */
#include "PlatformTest.h"

#include "engine/Log.h"
#include "novel/services/ServiceContainer.h"
#include "novel/state/MemorySlotManager.h"
#include "novel/state/StateManager.h"
#include "platform/PlatformManager.h"
#include "state/GlobalAPI.h"
#include "state/GlobalDataManager.h"
#include "state/StateFixture.h"

using Json = nlohmann::ordered_json;

/// A debug session: the platform's clocks are the two settable debug clocks.
class Console : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        GlobalData::SetInstance(nullptr);
        // Set before the platform is built, so that it starts out with the debug clocks.
        TmpData::Instance().debugMode = true;
        platform.emplace("null", &states);
        services.Add<GlobalDataManager>(0);
        services.CreateAll();
        states.GlobalSlots().OnSaved.Subscribe([this](const std::string&) { ++saves; });
        Finished(GlobalData::Load(false));
        // Lets saves started by the load finish. The counter is cleared after that, so it counts
        // just what a test itself causes.
        RunFrame();
        saves = 0;
    }
    void TearDown() override {
        // The platform holds a pointer to the state manager, and tasks still in the scheduler may
        // refer to the fixture, so both go before the base class cleans up.
        platform.reset();
        engine::Scheduler::Instance().Reset();
        StateTest::TearDown();
    }
    void RunFrame() {
        frameClock.Advance(std::chrono::milliseconds(16));
        engine::Scheduler::Instance().RunFrame();
    }

    novel::ServiceContainer services;
    novel::StateManager states{services,
                               {},
                               std::make_unique<novel::MemorySlotManager<novel::SettingsStateMap>>(),
                               std::make_unique<novel::MemorySlotManager<novel::GlobalStateMap>>(),
                               std::make_unique<novel::MemorySlotManager<novel::GameStateMap>>()};
    // Optional because it can be built only after SetUp has switched on debug mode. Declared after
    // the state manager, it is also destroyed before it.
    std::optional<PlatformManager> platform;
    int saves = 0;
};

TEST_F(Console, TimeTestAllPassesSavesNothingAndPutsTheRecordBack) {
    record().stam.SetValue(17);
    // A full copy as JSON, so any field the time tests change and fail to put back shows up in the
    // comparison.
    const Json before = record();
    engine::LogCapture log;
    auto run = GlobalAPI::time_test_all();
    EXPECT_TRUE(run.IsDone());
    RunFrame();

    std::size_t passes = 0;
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find("[time_test_all] FAIL"), std::string::npos) << entry.text;
        // The comparison yields true or false and adds 1 or 0. Counting the passes as well as
        // ruling out failures catches checks that silently did not run.
        passes += entry.text.starts_with("[time_test_all] PASS");
    }
    EXPECT_EQ(passes, 6u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Message, "结束：已恢复 configTokenLimit=54"));
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(Json(record()), before);
    EXPECT_EQ(record().TotalSta(), 17);
}

TEST_F(Console, TimeSyncKeepsTheNewTimeThroughTheRefresh) {
    GlobalAPI::time_debug_set("2026-06-17T15:59:00Z");
    // 15:59 plus two minutes is 16:01 UTC on the 17th. The trusted day is nevertheless the 18th;
    // at UTC+8 that moment is 00:01 of the next day.
    GlobalAPI::time_debug_add_minutes(2);
    engine::LogCapture log;
    auto sync = GlobalAPI::time_sync();
    EXPECT_TRUE(sync.IsDone());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Message, "[time_sync] trustedUtc=2026-06-17 16:01:00, trustedDay=20260618"));
    EXPECT_EQ(record().TrustedUtcTime, Dates::Utc(2026, 6, 17, 16, 1, 0));
    EXPECT_EQ(record().trustedStaminaBusinessDayKey, "20260618");
}

TEST_F(Console, DebugClockCommandsReadTheirArguments) {
    DebugTimeProvider *trusted = nullptr, *local = nullptr;
    ASSERT_TRUE(platform->GetTimeManager()->TryGetDebugProviders(trusted, local));
    // The same time without the trailing Z is read as UTC too, and the command sets both clocks.
    GlobalAPI::time_debug_set("2026-06-17T15:59:00");
    EXPECT_EQ(trusted->UtcTime(), Dates::Utc(2026, 6, 17, 15, 59, 0));
    EXPECT_EQ(local->UtcTime(), Dates::Utc(2026, 6, 17, 15, 59, 0));
    engine::LogCapture log;
    GlobalAPI::time_debug_set("yesterday");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[time_debug_set] 无法解析时间: yesterday"));
    // Text that cannot be read leaves the clock where it was.
    EXPECT_EQ(trusted->UtcTime(), Dates::Utc(2026, 6, 17, 15, 59, 0));
    GlobalAPI::time_debug_fail(true);
    EXPECT_TRUE(trusted->SyncFailureEnabled());
    // The simulated failure concerns the trusted clock alone; the device's clock has no part in
    // it.
    EXPECT_FALSE(local->SyncFailureEnabled());
}

TEST_F(Console, MovingTheDeviceDateRenewsTheLocalCountersButNotTheTrustedDay) {
    DebugTimeProvider *trusted = nullptr, *local = nullptr;
    platform->GetTimeManager()->TryGetDebugProviders(trusted, local);
    // Synchronise, store the trusted time, then refresh: the refresh works from the time in the
    // record, so the steps keep this order throughout the test.
    Finished(platform->GetTimeManager()->SyncTrustedUtcTime());
    record().SaveTrustedTimeState(*platform->GetTimeManager());
    record().ApplyDailyRefreshIfNeeded();
    ASSERT_TRUE(record().TryConsumeDailyFirstHintFree());
    record().TryConsumePieceToStaExchange();
    // Set to 0 so that a renewal, which brings back 54, cannot be missed.
    record().liveStamMgr->currentTokenLimit = 0;

    // The player moves the device's date a day on; the network still answers today.
    local->Advance(std::chrono::hours(24));
    Finished(platform->GetTimeManager()->SyncTrustedUtcTime());
    record().SaveTrustedTimeState(*platform->GetTimeManager());
    EXPECT_TRUE(record().ApplyDailyRefreshIfNeeded());
    // One exchange was used above, so 6 shows that the new local date renewed this counter.
    EXPECT_EQ(record().GetRemainingPieceToStaExchangeCount(), 6);
    // The token budget follows the trusted day, which has not changed, so it stays used up.
    EXPECT_EQ(record().liveStamMgr->currentTokenLimit, 0);
    EXPECT_FALSE(record().TryConsumeDailyFirstHintFree());

    // The next trusted day renews the budget; the free hint comes back only with the feature.
    trusted->Advance(std::chrono::hours(24));
    Finished(platform->GetTimeManager()->SyncTrustedUtcTime());
    record().SaveTrustedTimeState(*platform->GetTimeManager());
    record().ApplyDailyRefreshIfNeeded();
    EXPECT_EQ(record().liveStamMgr->currentTokenLimit, 54);
    EXPECT_FALSE(record().TryConsumeDailyFirstHintFree());
}
