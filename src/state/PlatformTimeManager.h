#pragma once

#include "engine/async/Task.h"
#include "state/Dates.h"
#include "state/TimeProviders.h"

#include <chrono>
#include <memory>
#include <string>

/// The trusted clock: the last network time, advanced by the device clock since it was applied. Daily limits and
/// the stamina day follow it, so that setting the device's date renews nothing. Its state lives on in the
/// progress record. All times are UTC unless the name says local.
class PlatformTimeManager {
public:
    static constexpr std::chrono::hours BackgroundSyncCooldown{6};

    PlatformTimeManager(std::shared_ptr<ITimeProvider> trustedTimeProvider,
                        std::shared_ptr<ITimeProvider> localTimeProvider)
        : trustedTimeProvider(std::move(trustedTimeProvider)), localTimeProvider(std::move(localTimeProvider)) {}

    bool HasTrustedTime() const { return !Dates::IsMin(lastTrustedUtcTime); }
    /// The minimum date without a trusted time; the loaded time itself while there is no sync stamp.
    engine::DateTime TrustedUtcNow() const;
    engine::DateTime TrustedLocalNow() const { return Dates::ToLocal(TrustedUtcNow()); }
    engine::DateTime LocalUtcNow() const { return Dates::UtcNow(); }
    engine::DateTime LocalNow() const { return Dates::LocalNow(); }
    engine::DateTime LastTrustedUtcTime() const { return lastTrustedUtcTime; }
    engine::DateTime LastTrustedSyncLocalUtcTime() const { return lastTrustedSyncLocalUtcTime; }

    /// Minimum dates stay; other values are taken as UTC without shifting them.
    void LoadTrustedState(engine::DateTime trustedUtcTime, engine::DateTime syncLocalUtcTime);
    void ClearTrustedState();

    /// Asks the trusted source and applies a valid answer; answers `TrustedUtcNow` either way. A cancelled token
    /// throws `engine::Cancelled` and applies nothing.
    engine::Task<engine::DateTime> SyncTrustedUtcTime(engine::CancellationToken token = {});
    engine::Task<engine::DateTime> SyncLocalUtcTime(engine::CancellationToken token = {});

    /// "" without a trusted time, else the trusted now plus the offset as "yyyyMMdd".
    std::string GetTrustedDailyResetDateString(int utcOffsetHours) const;
    std::string GetLocalDailyResetDateString(int utcOffsetHours) const;
    static std::string FormatDailyResetDateString(engine::DateTime utcTime, int utcOffsetHours) {
        return Dates::DayKey(utcTime, utcOffsetHours);
    }

    /// True when either source is a debug clock; each out value is that source or null.
    bool TryGetDebugProviders(DebugTimeProvider*& trusted, DebugTimeProvider*& local) const;

    /// True while the last applied network time is less than `cooldown` old on the device clock. A device clock
    /// earlier than the stamp (a wrong clock was corrected) never skips.
    bool ShouldSkipTrustedSync(engine::Ticks cooldown) const;
    /// The background sync: false at once within the cooldown, else whether a network time was applied.
    engine::Task<bool> TrySyncTrustedTimeIfValid(engine::CancellationToken token = {});
    /// A sync without cooldown; answers whether a trusted time exists afterwards.
    engine::Task<bool> ForceSyncTrustedTime(engine::CancellationToken token = {});
    engine::Task<bool> SyncTrustedTimeForLegacyAsync(engine::CancellationToken token = {});
    /// Copies the trusted state into the progress record, in memory.
    void SaveTrustedStateToGlobalData() const;
    void ApplyTrustedUtcTime(engine::DateTime utcTime);

private:
    std::shared_ptr<ITimeProvider> trustedTimeProvider;
    std::shared_ptr<ITimeProvider> localTimeProvider;
    engine::DateTime lastTrustedUtcTime;
    engine::DateTime lastTrustedSyncLocalUtcTime;
    engine::DateTime lastLocalUtcTime;
    bool lastSyncApplied = false;
};
