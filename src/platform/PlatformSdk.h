#pragma once

#include "engine/async/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

/// The game platform's services as the TapTap back end uses them: accounts, compliance, cloud archives,
/// achievements and rewarded videos. Each is a small interface of our own, so the providers can be read and
/// tested without the platform, and the local stand-in can serve a desktop build.

/// The player closed the platform's login window.
class PlatformLoginCancelled : public std::runtime_error {
public:
    PlatformLoginCancelled() : std::runtime_error("the login window was closed") {}
};

/// What the platform is started with. The credentials come from the settings and are never logged.
struct PlatformSdkOptions {
    std::string clientId;
    std::string clientToken;
    std::string clientPublicKey;
    bool mainlandChina = true;
    bool debugLog = false;
    bool landscape = true;
    bool complianceShowSwitchAccount = false;
    bool complianceReportAgeRange = true;
    bool achievementToast = true;
};

struct PlatformAccount {
    std::string openId;
    std::string name;
    /// The platform's own text of the account; nothing reads it.
    std::string json;
};

class IPlatformAccounts {
public:
    virtual ~IPlatformAccounts() = default;
    /// The account remembered on this device, if any.
    virtual engine::Task<std::optional<PlatformAccount>> CurrentAccount() = 0;
    /// Opens the login window. Throws `PlatformLoginCancelled` when the player closes it.
    virtual engine::Task<std::optional<PlatformAccount>> Login(std::vector<std::string> scopes) = 0;
    virtual void Logout() = 0;
};

/// The real-name and play-time check. Its answers arrive through the one callback, on the main thread.
class IComplianceService {
public:
    virtual ~IComplianceService() = default;
    virtual void SetCallback(std::function<void(int code, std::string message)> callback) = 0;
    virtual void Start(std::string userId) = 0;
    virtual bool WindowOpen() const = 0;
    virtual void Exit() = 0;
    /// Negative while unknown.
    virtual engine::Task<int> AgeRange() = 0;
    /// Stops the background polling the service keeps while a check is open.
    virtual void StopPolling() = 0;
};

struct CloudArchive {
    std::string archiveId;
    std::string fileId;
    std::string name;
    std::string extra;
    std::int64_t modifiedAt = 0;
};

struct CloudArchiveMetadata {
    std::string name;
    std::string summary;
    std::string extra;
    std::int64_t playTime = 0;
};

class ICloudArchives {
public:
    virtual ~ICloudArchives() = default;
    virtual engine::Task<std::vector<CloudArchive>> List() = 0;
    virtual engine::Task<CloudArchive> Create(CloudArchiveMetadata metadata, std::string file) = 0;
    virtual engine::Task<CloudArchive> Update(std::string archiveId, CloudArchiveMetadata metadata,
                                              std::string file) = 0;
    virtual engine::Task<std::string> Download(std::string archiveId, std::string fileId) = 0;
};

class IAchievementService {
public:
    virtual ~IAchievementService() = default;
    virtual void Unlock(const std::string& achievementId) = 0;
};

/// What a rewarded video reports while it plays.
class IRewardVideoListener {
public:
    virtual ~IRewardVideoListener() = default;
    virtual void OnError(std::string failure) = 0;
    virtual void OnAdShow() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnRewardVerify(bool verified, int code, std::string message) = 0;
    virtual void OnAdClick() = 0;
};

struct AdNetworkConfig {
    std::int64_t mediaId = 0;
    std::string mediaName;
    std::string mediaKey;
    bool debugLog = false;
    bool shakeEnabled = false;
};

class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;
    /// Exactly one of the two callbacks runs, later, on the main thread.
    virtual void Start(AdNetworkConfig config, std::function<void()> started,
                       std::function<void(std::string failure)> failed) = 0;
    virtual void Preload(std::int64_t spaceId) = 0;
    virtual void ShowRewardVideo(std::int64_t spaceId, std::shared_ptr<IRewardVideoListener> listener) = 0;
};

/// One platform: started once, then serving its five services.
class IPlatformSdk {
public:
    virtual ~IPlatformSdk() = default;
    virtual void Initialize(const PlatformSdkOptions& options) = 0;
    virtual IPlatformAccounts& Accounts() = 0;
    virtual IComplianceService& Compliance() = 0;
    virtual ICloudArchives& Archives() = 0;
    virtual IAchievementService& Achievements() = 0;
    virtual IAdNetwork& Ads() = 0;
};
