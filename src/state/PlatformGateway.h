#pragma once

#include "state/Dates.h"

#include <memory>
#include <optional>
#include <string>

enum class GlobalSaveOperationStatus { Success = 0, Cancelled = 1, Failed = 2, NotFound = 3, Unsupported = 4 };

/// The answer of a save, load or backup: expected failures are results, never exceptions.
struct GlobalSaveOperationResult {
    GlobalSaveOperationStatus Status = GlobalSaveOperationStatus::Success;
    std::string Message;

    bool Success() const { return Status == GlobalSaveOperationStatus::Success; }
    static GlobalSaveOperationResult Ok(std::string message = "") {
        return {GlobalSaveOperationStatus::Success, message};
    }
    static GlobalSaveOperationResult Cancel(std::string message) {
        return {GlobalSaveOperationStatus::Cancelled, message};
    }
    static GlobalSaveOperationResult Fail(std::string message) { return {GlobalSaveOperationStatus::Failed, message}; }
    static GlobalSaveOperationResult NotFound(std::string message) {
        return {GlobalSaveOperationStatus::NotFound, message};
    }
    static GlobalSaveOperationResult Unsupported(std::string message = "") {
        return {GlobalSaveOperationStatus::Unsupported, message};
    }
};

/// Saves and restores the engine's global state, the progress record among it: the global slot, its backup and,
/// where the platform has one, the cloud copy.
class IGlobalSaveProvider {
public:
    virtual ~IGlobalSaveProvider() = default;
    virtual bool SupportsCloudSave() const = 0;
    virtual GlobalSaveOperationResult SaveGlobal(bool cloudUpload) = 0;
    virtual GlobalSaveOperationResult LoadGlobal(bool cloudDownload) = 0;
    virtual GlobalSaveOperationResult LoadGlobalBak() = 0;
    virtual GlobalSaveOperationResult SaveGlobalBak() = 0;
};

/// The trusted clock as the progress record sees it: network time advanced by the device clock since it was
/// fetched. All times are UTC unless the name says local.
class ITrustedClock {
public:
    virtual ~ITrustedClock() = default;
    virtual bool HasTrustedTime() const = 0;
    /// The minimum date without a trusted time.
    virtual engine::DateTime TrustedUtcNow() const = 0;
    virtual engine::DateTime TrustedLocalNow() const = 0;
    virtual engine::DateTime LastTrustedUtcTime() const = 0;
    virtual engine::DateTime LastTrustedSyncLocalUtcTime() const = 0;
    virtual void LoadTrustedState(engine::DateTime trustedUtcTime, engine::DateTime syncLocalUtcTime) = 0;
    virtual void ClearTrustedState() = 0;
    /// "" without a trusted time, else the trusted now plus the offset as "yyyyMMdd".
    virtual std::string GetTrustedDailyResetDateString(int utcOffsetHours) const = 0;
    virtual std::string GetLocalDailyResetDateString(int utcOffsetHours) const = 0;
};

/// What the game state asks of the platform service, which lives in a later folder and registers itself here
/// when the engine has started it.
class IPlatformGateway {
public:
    virtual ~IPlatformGateway() = default;
    /// Asked anew for every save or load.
    virtual std::shared_ptr<IGlobalSaveProvider> GetGlobalSaveProvider() = 0;
    virtual ITrustedClock* GetTimeManager() = 0;
    virtual std::optional<std::string> GetLocale() = 0;

    /// The platform service in use, or null before the engine has started it.
    static IPlatformGateway* Current();
    static void Use(IPlatformGateway* gateway);
};
