#pragma once

#include "engine/async/Task.h"
#include "state/Dates.h"

#include <memory>
#include <optional>
#include <vector>

/// A source of the current UTC time; nothing when it cannot answer. Network sources catch their own failures.
class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;
    virtual engine::Task<std::optional<engine::DateTime>> SyncUtcTime(engine::CancellationToken token) = 0;
};

/// The device clock.
class LocalTimeProvider : public ITimeProvider {
public:
    engine::Task<std::optional<engine::DateTime>> SyncUtcTime(engine::CancellationToken token) override;
};

/// A settable clock for debug sessions: it moves only when told to, and can be made to fail.
class DebugTimeProvider : public ITimeProvider {
public:
    explicit DebugTimeProvider(engine::DateTime utcTime)
        : utcTime(Dates::WithKind(utcTime, engine::DateTimeKind::Utc)) {}

    engine::DateTime UtcTime() const { return utcTime; }
    bool SyncFailureEnabled() const { return syncFailureEnabled; }
    void SetUtcTime(engine::DateTime value) { utcTime = Dates::WithKind(value, engine::DateTimeKind::Utc); }
    /// A negative span moves it back.
    void Advance(engine::Ticks delta) { utcTime = utcTime + delta; }
    void SetSyncFailure(bool enabled) { syncFailureEnabled = enabled; }

    engine::Task<std::optional<engine::DateTime>> SyncUtcTime(engine::CancellationToken token) override;

private:
    engine::DateTime utcTime;
    bool syncFailureEnabled = false;
};

/// Asks its sources in order and answers the first valid time. An exception of a source ends the chain.
class NetworkTimeProvider : public ITimeProvider {
public:
    explicit NetworkTimeProvider(std::vector<std::shared_ptr<ITimeProvider>> providers)
        : providers(std::move(providers)) {}
    engine::Task<std::optional<engine::DateTime>> SyncUtcTime(engine::CancellationToken token) override;

private:
    const std::vector<std::shared_ptr<ITimeProvider>> providers;
};
