/*
 * Checks the trusted clock, which takes a time from a source and then carries it forward by the
 * device clock. Both clocks are virtual, so a test moves time by setting it, and the network
 * source starts 90 seconds behind the device, which makes it visible whose time an answer rests
 * on. The later tests cover the chain that asks several sources in turn and the factory that picks
 * the sources for a platform.
 */
#include "PlatformTest.h"

#include "engine/Log.h"
#include "engine/io/Settings.h"
#include "net/QKNetwork/NetworkTime/NetworkTimeProviders.h"
#include "platform/PlatformTimeManagerFactory.h"
#include "state/TmpData.h"

#include <stdexcept>

using namespace std::chrono;
using Dates::Utc;

class TrustedClock : public ::testing::Test {
protected:
    // The members are constructed before this runs, so their constructors do not see the installed
    // clocks yet. TearDown uninstalls the clocks before the members are destroyed.
    void SetUp() override { engine::Clocks::Install(frame, device, random); }
    void TearDown() override { engine::Clocks::Uninstall(); }

    engine::VirtualFrameClock frame;
    engine::VirtualDeviceClock device{Utc(2026, 6, 17, 10, 0, 0)};
    engine::DefaultRandom random{1};
    std::shared_ptr<DebugTimeProvider> network = std::make_shared<DebugTimeProvider>(Utc(2026, 6, 17, 9, 58, 30));
    PlatformTimeManager clock{network, std::make_shared<LocalTimeProvider>()};
};

TEST_F(TrustedClock, KnowsNothingBeforeItsFirstSync) {
    EXPECT_FALSE(clock.HasTrustedTime());
    // The minimum date stands for "unknown", so callers have to test for it, or for
    // HasTrustedTime, before they calculate with the result.
    EXPECT_TRUE(Dates::IsMin(clock.TrustedUtcNow()));
    EXPECT_TRUE(Dates::IsMin(clock.TrustedLocalNow()));
    EXPECT_EQ(clock.GetTrustedDailyResetDateString(8), "");
    EXPECT_FALSE(clock.ShouldSkipTrustedSync(hours(6)));
}

TEST_F(TrustedClock, RunsOnTheDeviceClockFromTheNetworkTime) {
    EXPECT_TRUE(Finished(clock.TrySyncTrustedTimeIfValid()));
    device.Set(Utc(2026, 6, 17, 10, 30, 0));
    // The source said 9:58:30 when the device showed 10:00:00. Thirty minutes on the device later,
    // the answer is 10:28:30.
    EXPECT_EQ(clock.TrustedUtcNow(), Utc(2026, 6, 17, 10, 28, 30));
    EXPECT_EQ(clock.GetTrustedDailyResetDateString(8), "20260617");
    device.Set(Utc(2026, 6, 17, 15, 59, 59));
    // This is one second short of six hours after the sync at 10:00:00, so the attempt is skipped.
    // False therefore covers both a skipped sync and, as below, a failed one.
    EXPECT_FALSE(Finished(clock.TrySyncTrustedTimeIfValid()));
    device.Set(Utc(2026, 6, 17, 16, 0, 0));
    network->SetSyncFailure(true);
    // Past the cooldown the sources are asked again; a failed answer keeps the old time running.
    EXPECT_FALSE(Finished(clock.TrySyncTrustedTimeIfValid()));
    EXPECT_EQ(clock.TrustedUtcNow(), Utc(2026, 6, 17, 15, 58, 30));
    // Eight hours added to the device's 16:00:00 UTC reach midnight, hence the 18th. The local
    // date follows the device and not the trusted time, which is still 90 seconds short of that.
    EXPECT_EQ(clock.GetLocalDailyResetDateString(8), "20260618");
}

TEST_F(TrustedClock, ADeviceClockSetBackBeforeTheStampSyncsAtOnce) {
    Finished(clock.SyncTrustedUtcTime());
    device.Set(Utc(2025, 1, 1));
    // The device now stands before the moment of the last sync, so the time since then would be
    // negative; the cooldown must not apply, or it would block syncing until the device caught up.
    EXPECT_FALSE(clock.ShouldSkipTrustedSync(hours(6)));
    network->SetUtcTime(Utc(2026, 6, 17, 11, 0, 0));
    EXPECT_TRUE(Finished(clock.TrySyncTrustedTimeIfValid()));
    EXPECT_EQ(clock.TrustedUtcNow(), Utc(2026, 6, 17, 11, 0, 0));
}

TEST_F(TrustedClock, ALoadedTimeWithoutStampStandsStill) {
    // Without the device time of the sync there is nothing to measure progress from, so 30 hours
    // on the device change nothing. The unspecified kind comes back as UTC.
    clock.LoadTrustedState(Dates::WithKind(Utc(2026, 1, 2), engine::DateTimeKind::Unspecified), {});
    device.Advance(hours(30));
    EXPECT_EQ(clock.TrustedUtcNow(), Utc(2026, 1, 2));
    EXPECT_EQ(clock.TrustedUtcNow().Kind(), engine::DateTimeKind::Utc);
    EXPECT_FALSE(clock.ShouldSkipTrustedSync(hours(6)));
    clock.ClearTrustedState();
    EXPECT_FALSE(clock.HasTrustedTime());
}

TEST_F(TrustedClock, ACancelledSyncAppliesNothing) {
    engine::CancellationTokenSource source;
    source.Cancel();
    auto sync = clock.SyncTrustedUtcTime(source.Token());
    // The token was cancelled before the call, so the task has to end at once, with no frame run.
    EXPECT_TRUE(sync.IsCancelled());
    EXPECT_FALSE(clock.HasTrustedTime());
}

namespace {
class ThrowingProvider : public ITimeProvider {
public:
    engine::Task<std::optional<engine::DateTime>> SyncUtcTime(engine::CancellationToken) override {
        throw std::logic_error("broken source");
        // Never reached, but the co_return makes this function a coroutine. The exception thereby
        // ends up in the returned task instead of flying out of the call.
        co_return std::nullopt;
    }
};
} // namespace

TEST_F(TrustedClock, AChainAnswersTheFirstValidTimeAndStopsAtAnError) {
    auto silent = std::make_shared<DebugTimeProvider>(Utc(2026, 1, 1));
    silent->SetSyncFailure(true);
    auto later = std::make_shared<DebugTimeProvider>(Utc(2026, 3, 3));
    NetworkTimeProvider chain({silent, network, later});
    // The first source gives no time, the second answers, and the March date of the third must not
    // appear.
    EXPECT_EQ(Finished(chain.SyncUtcTime({})), Utc(2026, 6, 17, 9, 58, 30));
    engine::LogCapture log;
    NetworkTimeProvider broken({std::make_shared<ThrowingProvider>(), network});
    // An exception is not treated like a missing answer: it ends the chain although the next
    // source could have answered.
    EXPECT_TRUE(broken.SyncUtcTime({}).IsFaulted());
}

TEST_F(TrustedClock, WithoutAPlatformTheTrustedClockIsTheDeviceClock) {
    TmpData::Reset();
    auto local = PlatformTimeManagerFactory::CreateLocalOnly();
    DebugTimeProvider *trusted = nullptr, *localDebug = nullptr;
    EXPECT_FALSE(local->TryGetDebugProviders(trusted, localDebug));
    Finished(local->SyncTrustedUtcTime());
    EXPECT_EQ(local->TrustedUtcNow(), device.UtcNow());

    // The flag is read when the manager is created, so it has to be set before the call.
    TmpData::Instance().debugMode = true;
    auto debug = PlatformTimeManagerFactory::CreateLocalOnly();
    ASSERT_TRUE(debug->TryGetDebugProviders(trusted, localDebug));
    // Two separate providers let the trusted time be shifted by ten minutes without moving the
    // local one.
    EXPECT_NE(trusted, localDebug);
    trusted->Advance(-minutes(10));
    Finished(debug->SyncTrustedUtcTime());
    EXPECT_EQ(debug->TrustedUtcNow(), device.UtcNow() - minutes(10));
    TmpData::Reset();
}

TEST_F(TrustedClock, EachNetworkStackAsksNtpThenTheGameServerThenItsOwnSearchPage) {
    using namespace QKNetwork::NetworkTime;
    auto& settings = engine::Settings::Instance();
    // Values are given as JSON text, hence the inner quotes. The sources are only built and
    // inspected here, never asked, so no server has to exist.
    settings.Set("network.ntpServersChina", "\"127.0.0.7\"");
    settings.Set("network.ntpServersGlobal", "\"127.0.0.8\"");
    settings.Set("network.timeServerUrl", "\"http://127.0.0.1:9/utc\"");
    settings.Set("network.searchPageChina", "\"http://127.0.0.1:9/cn\"");
    settings.Set("network.searchPageGlobal", "\"http://127.0.0.1:9/global\"");
    for (auto [stack, server, page] : {std::tuple{NetworkTimeStack::China, "127.0.0.7", "http://127.0.0.1:9/cn"},
                                       {NetworkTimeStack::Global, "127.0.0.8", "http://127.0.0.1:9/global"}}) {
        auto sources = PlatformTimeManagerFactory::CreateNetworkProviders(stack);
        ASSERT_EQ(sources.size(), 3u);
        // The casts check the order: a source of another type in this place gives a null pointer,
        // which the assertion below reports before it is used.
        auto* ntp = dynamic_cast<NtpTimeProvider*>(sources[0].get());
        auto* game = dynamic_cast<QKTimeProvider*>(sources[1].get());
        auto* search = dynamic_cast<DateHeaderTimeProvider*>(sources[2].get());
        ASSERT_TRUE(ntp && game && search) << "the sources come in the wrong order";
        EXPECT_EQ(ntp->ntpServers, std::vector<std::string>{server});
        EXPECT_EQ(game->URL, "http://127.0.0.1:9/utc");
        EXPECT_EQ(search->URL, page);
        EXPECT_NE(sources, PlatformTimeManagerFactory::CreateNetworkProviders(stack)) << "each call makes new sources";
    }
    // The settings are shared by the whole process, so the values are cleared for the tests that
    // follow.
    for (const char* key : {"network.ntpServersChina", "network.ntpServersGlobal", "network.timeServerUrl",
                            "network.searchPageChina", "network.searchPageGlobal"})
        settings.Set(key, "null");
}
