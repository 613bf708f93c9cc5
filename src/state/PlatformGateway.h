#pragma once

#include "engine/async/Task.h"

#include <memory>
#include <optional>
#include <string>

class PlatformTimeManager;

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
/// where the platform has one, the cloud copy. Failures are answered and logged, never thrown.
class IGlobalSaveProvider {
public:
    virtual ~IGlobalSaveProvider() = default;
    virtual bool SupportsCloudSave() const = 0;
    virtual engine::Task<GlobalSaveOperationResult> SaveGlobal(bool cloudUpload) = 0;
    virtual engine::Task<GlobalSaveOperationResult> LoadGlobal(bool cloudDownload) = 0;
    virtual engine::Task<GlobalSaveOperationResult> LoadGlobalBak() = 0;
    virtual engine::Task<GlobalSaveOperationResult> SaveGlobalBak() = 0;
};

enum class AdType { Reward = 0, Cutin = 1, Banner = 2 };
enum class AdStateType { Loaded = 0, Loading = 1, NotLoaded = 2 };

/// Rewarded videos. `IsFinished` turns true after every show, `HasReward` only for a verified reward of it, and
/// every failure leaves a non-empty error text.
class IAdProvider {
public:
    virtual ~IAdProvider() = default;
    virtual bool IsInitialized() const = 0;
    virtual void InitAdSDK() = 0;
    virtual void PreloadAd() = 0;
    virtual void LoadRwardAd(bool force) = 0;
    virtual void LoadInterstitial(bool force) = 0;
    virtual void ShowAd(AdType type) = 0;
    virtual AdStateType CheckAdReady(AdType type) = 0;
    virtual bool IsFinished() = 0;
    virtual bool HasReward() = 0;
    virtual std::string GetError(AdType type) = 0;
    virtual void Purge() = 0;
};

/// What the game state asks of the platform service, which lives in a later folder and registers itself here
/// when the engine has started it.
class IPlatformGateway {
public:
    virtual ~IPlatformGateway() = default;
    /// Asked anew for every save or load.
    virtual std::shared_ptr<IGlobalSaveProvider> GetGlobalSaveProvider() = 0;
    virtual PlatformTimeManager* GetTimeManager() = 0;
    virtual std::shared_ptr<IAdProvider> GetAdProvider() = 0;
    virtual std::optional<std::string> GetLocale() = 0;
    /// The message of a failed start-up of the back end; absent when it started.
    virtual std::optional<std::string> InitializeFailure() const = 0;
    /// Sets the back end up; answers the message of a failure.
    virtual engine::Task<std::optional<std::string>> SetUpPlatform() = 0;

    /// The platform service in use, or null before the engine has started it.
    static IPlatformGateway* Current();
    static void Use(IPlatformGateway* gateway);
};
