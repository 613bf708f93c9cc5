/*
 * Carries out the debug console's commands on the live record, the session state and the
 * platform's clocks. Commands that move time first fetch the debug clocks through debugClocks()
 * and stop if there are none. Trusted time travels from a sync into the record, and the daily
 * refresh then reads it from there, so sync, save and refresh must keep that order. The scripted
 * test follows the same path through TimeTest, between a snapshot of the state and its
 * restoration.
 */
#include "state/GlobalAPI.h"

#include "engine/Log.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalData.h"
#include "state/JsonFields.h"
#include "state/PlatformTimeManager.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"

#include <fmt/format.h>

using engine::DateTime;
using engine::Log;

namespace {

// Null when there is no gateway or the gateway has no time manager, so callers check before use.
PlatformTimeManager* timeManager() {
    IPlatformGateway* gateway = IPlatformGateway::Current();
    return gateway ? gateway->GetTimeManager() : nullptr;
}

// Borrowed pointers to the debug clocks, either of which may be null and is then skipped. Set puts
// both on the same instant; Advance moves both by the same span, so a gap between them remains.
struct DebugClocks {
    PlatformTimeManager* manager = nullptr;
    DebugTimeProvider* trusted = nullptr;
    DebugTimeProvider* local = nullptr;

    void Set(DateTime utc) const {
        for (DebugTimeProvider* clock : {trusted, local})
            if (clock)
                clock->SetUtcTime(utc);
    }
    void Advance(engine::Ticks span) const {
        for (DebugTimeProvider* clock : {trusted, local})
            if (clock)
                clock->Advance(span);
    }
    void SetFailure(bool fail) const {
        for (DebugTimeProvider* clock : {trusted, local})
            if (clock)
                clock->SetSyncFailure(fail);
    }
};

// Logs the warning itself when debug time is off, so callers can simply return on an empty result.
// A returned set has a manager.
std::optional<DebugClocks> debugClocks() {
    DebugClocks clocks;
    clocks.manager = timeManager();
    if (!clocks.manager || !clocks.manager->TryGetDebugProviders(clocks.trusted, clocks.local)) {
        Log::Warning("[time_debug] 当前不是 TmpData.debugMode 时间调试模式。");
        return std::nullopt;
    }
    return clocks;
}

std::string seconds(const DateTime& time) {
    return time.ToString("yyyy-MM-dd HH:mm:ss");
}

std::string trustedDay(const PlatformTimeManager& clock) {
    return clock.GetTrustedDailyResetDateString(Dates::BusinessDayOffsetHours);
}

} // namespace

void GlobalAPI::timetreat() {
    TmpData::Instance().LastNetDateTime = DateTime(2001, 1, 1);
}

// Without a loaded record this does nothing; the same goes for setsta, clearhint and clearkeyword.
void GlobalAPI::setpiece(int value) {
    if (GlobalData* record = GlobalData::Instance())
        record->piece.SetValue(value);
}

void GlobalAPI::setsta(int value) {
    if (GlobalData* record = GlobalData::Instance())
        record->stam.SetValue(value);
}

void GlobalAPI::clearhint() {
    if (GlobalData* record = GlobalData::Instance())
        record->HintShown.clear();
}

void GlobalAPI::clearkeyword() {
    if (GlobalData* record = GlobalData::Instance())
        record->KeywordCheckFlag.clear();
}

// Prints nothing without a record. A missing time manager or stamina manager only leaves its own
// values blank in the line.
void GlobalAPI::timestate() {
    GlobalData* record = GlobalData::Instance();
    PlatformTimeManager* clock = timeManager();
    if (!record)
        return;
    const TmpData& tmp = TmpData::Instance();
    const LiveTokenManager* stamina = record->liveStamMgr.get();
    const float cooldown = tmp.HasWatchedRewardAdThisSession ? TmpData::InterstitialAdRewardWatchedCooldownSeconds
                                                             : TmpData::InterstitialAdCooldownSeconds;
    // LastInterstitialAdTime must count on the same clock and in the same unit as RealNow. With a
    // cooldown of 60 and an ad 45 ago, 15 are left; after 70 the clamp below gives 0, not -10.
    const float sinceAd = static_cast<float>(engine::Time::RealNow().count()) - tmp.LastInterstitialAdTime;
    const float left = std::max(0.0f, cooldown - sinceAd);
    // Also stays false when there is no gateway or no ad provider, so false does not prove that an
    // ad was asked for and was not loaded.
    bool interstitialReady = false;
    if (IPlatformGateway* gateway = IPlatformGateway::Current())
        if (auto ads = gateway->GetAdProvider())
            interstitialReady = ads->CheckAdReady(AdType::Cutin) == AdStateType::Loaded;
    Log::Info("[timestate] local={}, trustedUtc={}, trustedDay={}, trustedPending={}, sta={}, totalSta={}, "
              "lastRecover={}, tokenLimit={}, dailyAd={}{}, dailyExchangeLeft={}, dailyHintPieceLeft={}, "
              "gamePlayTime={:.1f}, rewardAdWatchedThisSession={}, interstitialCooldownSec={:.1f}, "
              "interstitialLeftSec={:.1f}, interstitialReady={}",
              seconds(Dates::LocalNow()), clock ? seconds(clock->TrustedUtcNow()) : "", clock ? trustedDay(*clock) : "",
              record->IsTrustedStaminaRefreshPending(), record->stam.Value(), record->TotalSta(),
              stamina ? seconds(stamina->lastRecoverTime) : "",
              stamina ? std::to_string(stamina->currentTokenLimit) : "", record->DailyAdCount, "",
              record->GetRemainingPieceToStaExchangeCount(), record->GetRemainingHintUsePieceCount(),
              record->GamePlayTime, tmp.HasWatchedRewardAdThisSession, cooldown, left, interstitialReady);
}

void GlobalAPI::time_debug_set(const std::string& text) {
    const auto clocks = debugClocks();
    if (!clocks)
        return;
    auto parsed = Dates::ParseIso(text);
    if (!parsed) {
        Log::Warning("[time_debug_set] 无法解析时间: {}", text);
        return;
    }
    // A text without zone keeps its digits and is only relabelled: "2026-06-17 15:59" becomes
    // 15:59 UTC. One with an offset has come back from ParseIso as local time and is shifted, so
    // "2026-06-17T23:59:00+08:00" gives the same instant.
    const DateTime utc = parsed->Kind() == engine::DateTimeKind::Unspecified
                             ? Dates::WithKind(*parsed, engine::DateTimeKind::Utc)
                             : Dates::ToUtc(*parsed);
    clocks->Set(utc);
    Log::Info("[time_debug_set] utc={}", seconds(utc));
}

void GlobalAPI::time_debug_add_minutes(int minutes) {
    if (const auto clocks = debugClocks()) {
        clocks->Advance(std::chrono::minutes(minutes));
        Log::Info("[time_debug_add_minutes] minutes={}", minutes);
    }
}

// Makes only the trusted clock's syncs fail; the local debug clock is left alone, which imitates a
// device that is offline but still keeps time.
void GlobalAPI::time_debug_fail(bool fail) {
    if (const auto clocks = debugClocks()) {
        if (clocks->trusted)
            clocks->trusted->SetSyncFailure(fail);
        Log::Info("[time_debug_fail] trustedFail={}", fail ? "True" : "False");
    }
}

// The texts go along because the root behaviour asks the player itself. Without a root the task
// ends at once.
engine::Task<> GlobalAPI::loadbak() {
    if (GlobalBehavior* root = GlobalBehavior::Instance())
        co_await root->TryRestoreGlobalBackupAndEnterTitleAsync(UIStrings::loadbak覆盖确认, UIStrings::请确认,
                                                                UIStrings::继续, UIStrings::取消);
}

engine::Task<> GlobalAPI::time_sync() {
    // Both pointers are taken before the sync and used after it, so the manager and the record
    // must outlive the wait.
    PlatformTimeManager* clock = timeManager();
    GlobalData* record = GlobalData::Instance();
    if (!clock || !record)
        co_return;
    const DateTime trusted = co_await clock->SyncTrustedUtcTime();
    // The refresh loads the record's trusted state into the clock, so the new time goes into the record first.
    record->SaveTrustedTimeState(*clock);
    record->ApplyDailyRefreshIfNeeded();
    Log::Info("[time_sync] trustedUtc={}, trustedDay={}", seconds(trusted), trustedDay(*clock));
}

namespace {

/// One run of the scripted scenarios on the live record.
class TimeTest {
public:
    // Dereferences the manager, which debugClocks() guarantees. The record and the stamina manager
    // are held by reference and must stay alive for the whole run.
    TimeTest(DebugClocks clocks, GlobalData& record, LiveTokenManager& stamina)
        : clocks(clocks), clock(*clocks.manager), record(record), stamina(stamina) {}

    // Gives each scenario the same start: no stamina, a configured limit of 54 and a current limit
    // of 5. The two limits differ on purpose of the checks: 54 shows that a refresh refilled the
    // current limit, a value of 5 or less that it did not.
    void Reset(DateTime start) {
        Log::Info("[time_test_all] Reset 前：sta={}, configTokenLimit={}, currentTokenLimit={}, lastRecover={}",
                  record.TotalSta(), stamina.config->tokenLimit, stamina.currentTokenLimit,
                  seconds(stamina.lastRecoverTime));
        record.stam.SetValue(0);
        stamina.config->tokenLimit = 54;
        stamina.lastRecoverTime = Dates::ToLocal(start);
        stamina.currentTokenLimit = 5;
        // Both day keys name the start's own day, so a sync within that day is no day change.
        record.localDailyBusinessDayKey = record.trustedStaminaBusinessDayKey = Dates::DayKey(start, 8);
        record.DailyAdCount = 3;
        // The record's copy is cleared along with the clock's, because a refresh would load an old
        // one back into the clock.
        record.TrustedUtcTime = record.TrustedSyncLocalUtcTime = DateTime();
        clock.ClearTrustedState();
        clocks.SetFailure(false);
        clocks.Set(start);
        Log::Info("[time_test_all] Reset 后：sta=0, configTokenLimit={}, currentTokenLimit={}, startUtc={}, expected "
                  "初始 sta=0/currentTokenLimit={}",
                  54, 5, seconds(start), 5);
    }
    // Moves both clocks, syncs, and stores the result in the record, where the next Refresh looks
    // for it.
    engine::Task<> SyncAt(DateTime time) {
        clocks.Set(time);
        co_await clock.SyncTrustedUtcTime();
        record.SaveTrustedTimeState(clock);
    }
    bool Refresh() { return record.ApplyDailyRefreshIfNeeded(); }
    void Recover() { stamina.ForceUpdate(); }
    // Judges only total stamina and the current limit; the other values, and the expectations
    // written in the texts, are just logged. A failure throws nothing, so later scenarios still
    // run, but it leaves `passed` false for good.
    void Check(const std::string& label, int stam, int limit, const std::string& extra = "") {
        const bool pass = record.TotalSta() == stam && stamina.currentTokenLimit == limit;
        passed = passed && pass;
        Log::Info("[time_test_all] {} {}; expected sta={}, currentTokenLimit={}; actual sta={}, currentTokenLimit={}, "
                  "configTokenLimit={}; trustedUtc={}, trustedDay={}, trustedPending={}, dailyAd={}{}",
                  pass ? "PASS" : "FAIL", label, stam, limit, record.TotalSta(), stamina.currentTokenLimit,
                  stamina.config->tokenLimit, seconds(clock.TrustedUtcNow()), trustedDay(clock),
                  record.IsTrustedStaminaRefreshPending(), record.DailyAdCount, extra.empty() ? "" : "; " + extra);
    }

    DebugClocks clocks;
    PlatformTimeManager& clock;
    GlobalData& record;
    LiveTokenManager& stamina;
    bool passed = true;
};

engine::Task<> runScenarios(TimeTest& test) {
    auto scenario = [](const char* name) { Log::Info("--- [time_test_all] {} ---", name); };
    // 02:00 UTC is 10:00 at UTC+8, fourteen hours before the next business day, so short steps
    // from here stay within 18 June.
    const DateTime morning = Dates::Utc(2026, 6, 18, 2, 0, 0);
    const engine::Ticks day = std::chrono::hours(24);

    scenario("正常跨日，不足一个恢复间隔");
    // One minute before the day changes: 15:59 UTC is 23:59 at UTC+8. Two minutes later it is
    // 00:01 on the 18th, so the limit should refill to 54 while stamina stays 0, too little time
    // having passed for a point.
    const DateTime eve = Dates::Utc(2026, 6, 17, 15, 59, 0);
    test.Reset(eve);
    co_await test.SyncAt(eve);
    const std::string beforeDay = trustedDay(test.clock);
    co_await test.SyncAt(eve + std::chrono::minutes(2));
    bool changed = test.Refresh();
    test.Recover();
    test.Check("跨过东八区 0 点 2 分钟", 0, 54,
               fmt::format("beforeDay={}, changed={}; 预期跨日后 currentTokenLimit 重置到配置上限", beforeDay,
                           changed ? "True" : "False"));

    scenario("正常体力恢复计算");
    test.Reset(morning);
    co_await test.SyncAt(morning);
    const int interval = test.stamina.config->timeInterval;
    // The extra half interval checks that a started interval earns nothing. With an interval of
    // 600 seconds this is 2100, which should give 3 points and bring the current limit from 5 to
    // 2.
    const int elapsed = 3 * interval + interval / 2;
    co_await test.SyncAt(morning + std::chrono::seconds(elapsed));
    test.Recover();
    test.Check(fmt::format("经过 3.5 个恢复间隔（{} 秒）", elapsed), 3, 2);

    scenario("断网一天后重连");
    test.Reset(morning);
    co_await test.SyncAt(morning);
    // Only the trusted sync fails while both clocks move on a day. Until a sync succeeds, the
    // refresh and recovery should change nothing, hence 0 and 5.
    test.clocks.trusted->SetSyncFailure(true);
    test.clocks.Advance(day);
    const DateTime offline = co_await test.clock.SyncTrustedUtcTime();
    test.Refresh();
    test.Recover();
    test.Check(fmt::format("断网中尝试同步，trustedUtc={}", seconds(offline)), 0, 5);
    test.clocks.trusted->SetSyncFailure(false);
    co_await test.SyncAt(morning + day);
    // Refresh has to come before Recover: the limit first returns to 54, then 20 recovered points
    // are taken from it, leaving 34.
    changed = test.Refresh();
    test.Recover();
    test.Check(fmt::format("重连同步到次日，changed={}", changed ? "True" : "False"), 20, 34,
               "预期可信跨日先重置 currentTokenLimit，再按离线 1 天继续恢复体力");

    scenario("本地时间前调作弊（断网）");
    test.Reset(morning);
    co_await test.SyncAt(morning);
    test.clocks.trusted->SetSyncFailure(true);
    test.record.TrustedUtcTime = morning;
    // The clocks stay where they are; instead the record's sync stamp is set back a day. The
    // refresh then derives a trusted time one day after `morning`, so the expected result equals
    // that of a real day: 20 points and a limit of 34.
    test.record.TrustedSyncLocalUtcTime = Dates::UtcNow() - day;
    test.Refresh();
    test.Recover();
    test.Check("系统时间前调一天且断网", 20, 34, "预期暴露作弊可获益：断网也会按推导出的可信时间跨日并恢复体力");
    test.clocks.trusted->SetSyncFailure(false);

    scenario("作弊后把时间改回并重连");
    test.Reset(morning);
    co_await test.SyncAt(morning);
    test.record.TrustedUtcTime = morning;
    test.record.TrustedSyncLocalUtcTime = Dates::UtcNow() - day;
    test.Refresh();
    test.Recover();
    const int cheatStamina = test.record.TotalSta();
    // Syncing to the real morning takes the business day back from the 19th to the 18th. The check
    // expects this to count as a day change too: the limit goes from 34 to 54, and the 20 points
    // remain.
    co_await test.SyncAt(morning);
    changed = test.Refresh();
    test.Recover();
    test.Check(fmt::format("重连校正回真实当天，cheatStaBeforeReconnect={}, changed={}", cheatStamina,
                           changed ? "True" : "False"),
               20, 54, "已获得体力不会回滚；跨回旧 business day 还会再次重置 currentTokenLimit");
}

} // namespace

engine::Task<> GlobalAPI::time_test_all() {
    const auto clocks = debugClocks();
    if (!clocks)
        co_return;
    GlobalData* record = GlobalData::Instance();
    LiveTokenManager* stamina = record ? record->liveStamMgr.get() : nullptr;
    if (!stamina || !stamina->config) {
        Log::Warning("[time_test_all] liveStamMgr/config 尚未初始化。");
        co_return;
    }
    // The scenarios change the live record only to look at it: nothing is saved meanwhile, and afterwards the
    // record and the clocks are put back as they were.
    const GlobalData::SaveHold hold;
    // The JSON holds the record's own state. The manager's trusted pair, the debug clocks'
    // readings and the configured limit are kept separately below and put back one by one.
    const nlohmann::ordered_json before = *record;
    const DateTime trustedBefore = clocks->manager->LastTrustedUtcTime();
    const DateTime stampBefore = clocks->manager->LastTrustedSyncLocalUtcTime();
    const std::optional<DateTime> trustedClockBefore =
        clocks->trusted ? std::optional(clocks->trusted->UtcTime()) : std::nullopt;
    const std::optional<DateTime> localClockBefore =
        clocks->local ? std::optional(clocks->local->UtcTime()) : std::nullopt;
    const int previousLimit = stamina->config->tokenLimit;
    Log::Info("===== [time_test_all] 开始：当前 sta={}, configTokenLimit={}, currentTokenLimit={}; 测试临时设 sta=0、"
              "currentTokenLimit={}、configTokenLimit={} =====",
              record->TotalSta(), previousLimit, stamina->currentTokenLimit, 5, 54);
    clocks->SetFailure(false);
    stamina->config->tokenLimit = 54;

    TimeTest test(*clocks, *record, *stamina);
    // An exception is held until everything is restored and rethrown only at the end, so a broken
    // scenario cannot leave its test values in the live record.
    std::exception_ptr failure;
    try {
        co_await runScenarios(test);
    } catch (...) {
        failure = std::current_exception();
    }
    // Written through the pointer taken at the start and before from_json, so it does not depend
    // on what loading does to the stamina manager.
    stamina->config->tokenLimit = previousLimit;
    clocks->SetFailure(false);
    from_json(before, *record);
    // Tells the stamina's listeners the restored value, since they may still show one from the
    // scenarios.
    record->stam.ForceNotify();
    clocks->manager->LoadTrustedState(trustedBefore, stampBefore);
    // The clocks return to their saved readings; time that passed during the run is not added.
    if (trustedClockBefore)
        clocks->trusted->SetUtcTime(*trustedClockBefore);
    if (localClockBefore)
        clocks->local->SetUtcTime(*localClockBefore);
    Log::Info("===== [time_test_all] 结束：已恢复 configTokenLimit={} =====", previousLimit);
    if (failure)
        std::rethrow_exception(failure);
}
