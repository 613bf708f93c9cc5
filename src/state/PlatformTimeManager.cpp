/*
 * Derives the trusted time from two stamps: the last network time and the device clock's reading
 * when it was applied. They belong together, and the minimum date in either means unknown. A sync
 * asks the provider and applies a valid answer; the forced and legacy variants then also copy the
 * state into the progress record.
 */
#include "state/PlatformTimeManager.h"

#include "state/GlobalData.h"

using engine::DateTime;
using engine::DateTimeKind;

namespace {
DateTime asUtc(DateTime time) {
    return Dates::IsMin(time) ? time : Dates::WithKind(time, DateTimeKind::Utc);
}
} // namespace

DateTime PlatformTimeManager::TrustedUtcNow() const {
    if (Dates::IsMin(lastTrustedUtcTime))
        return lastTrustedUtcTime;
    if (Dates::IsMin(lastTrustedSyncLocalUtcTime))
        return lastTrustedUtcTime;
    // Only the device time elapsed counts, so a constant clock error cancels out: 12:00 applied at
    // device time 12:05 gives 13:00 when the device reads 13:05.
    return lastTrustedUtcTime + (Dates::UtcNow() - lastTrustedSyncLocalUtcTime);
}

void PlatformTimeManager::LoadTrustedState(DateTime trustedUtcTime, DateTime syncLocalUtcTime) {
    lastTrustedUtcTime = asUtc(trustedUtcTime);
    lastTrustedSyncLocalUtcTime = asUtc(syncLocalUtcTime);
}

void PlatformTimeManager::ClearTrustedState() {
    lastTrustedUtcTime = {};
    lastTrustedSyncLocalUtcTime = {};
}

engine::Task<DateTime> PlatformTimeManager::SyncTrustedUtcTime(engine::CancellationToken token) {
    const auto answer = co_await trustedTimeProvider->SyncUtcTime(token);
    // Checked before any member is written, so a cancelled sync leaves the whole state as it was.
    token.ThrowIfCancellationRequested();
    // Kept as a member because the returned time cannot show failure: an earlier trusted time is
    // still answered then.
    lastSyncApplied = answer && !Dates::IsMin(*answer);
    if (lastSyncApplied)
        ApplyTrustedUtcTime(*answer);
    co_return TrustedUtcNow();
}

engine::Task<DateTime> PlatformTimeManager::SyncLocalUtcTime(engine::CancellationToken token) {
    const auto answer = co_await localTimeProvider->SyncUtcTime(token);
    token.ThrowIfCancellationRequested();
    // A missing or minimum answer falls back to the device clock.
    lastLocalUtcTime = answer && !Dates::IsMin(*answer) ? asUtc(*answer) : Dates::UtcNow();
    co_return lastLocalUtcTime;
}

std::string PlatformTimeManager::GetTrustedDailyResetDateString(int utcOffsetHours) const {
    if (!HasTrustedTime())
        return "";
    // At 22:00 UTC an offset of 3 already gives the next day's key.
    return FormatDailyResetDateString(TrustedUtcNow(), utcOffsetHours);
}

std::string PlatformTimeManager::GetLocalDailyResetDateString(int utcOffsetHours) const {
    // A debug session's local clock stands in for the device's calendar.
    if (const auto* debug = dynamic_cast<const DebugTimeProvider*>(localTimeProvider.get()))
        return FormatDailyResetDateString(debug->UtcTime(), utcOffsetHours);
    return FormatDailyResetDateString(Dates::UtcNow(), utcOffsetHours);
}

bool PlatformTimeManager::TryGetDebugProviders(DebugTimeProvider*& trusted, DebugTimeProvider*& local) const {
    trusted = dynamic_cast<DebugTimeProvider*>(trustedTimeProvider.get());
    local = dynamic_cast<DebugTimeProvider*>(localTimeProvider.get());
    return trusted || local;
}

bool PlatformTimeManager::ShouldSkipTrustedSync(engine::Ticks cooldown) const {
    if (Dates::IsMin(lastTrustedSyncLocalUtcTime))
        return false;
    const engine::Ticks elapsed = Dates::UtcNow() - lastTrustedSyncLocalUtcTime;
    // With a cooldown of six hours, an age of five hours skips, while exactly six hours or a
    // negative age does not.
    return elapsed >= engine::Ticks::zero() && elapsed < cooldown;
}

engine::Task<bool> PlatformTimeManager::TrySyncTrustedTimeIfValid(engine::CancellationToken token) {
    if (ShouldSkipTrustedSync(BackgroundSyncCooldown))
        co_return false;
    co_return co_await SyncTrustedTimeForLegacyAsync(token);
}

engine::Task<bool> PlatformTimeManager::ForceSyncTrustedTime(engine::CancellationToken token) {
    const DateTime now = co_await SyncTrustedUtcTime(token);
    SaveTrustedStateToGlobalData();
    // Also true when this sync failed but an earlier trusted time exists;
    // `SyncTrustedTimeForLegacyAsync` answers only for the sync just made.
    co_return !Dates::IsMin(now);
}

engine::Task<bool> PlatformTimeManager::SyncTrustedTimeForLegacyAsync(engine::CancellationToken token) {
    co_await SyncTrustedUtcTime(token);
    SaveTrustedStateToGlobalData();
    co_return lastSyncApplied;
}

void PlatformTimeManager::SaveTrustedStateToGlobalData() const {
    // Without a progress record nothing is copied and the state stays in this object only.
    if (GlobalData* record = GlobalData::Instance())
        record->SaveTrustedTimeState(*this);
}

void PlatformTimeManager::ApplyTrustedUtcTime(DateTime utcTime) {
    lastTrustedUtcTime = asUtc(utcTime);
    lastTrustedSyncLocalUtcTime = Dates::UtcNow();
}
