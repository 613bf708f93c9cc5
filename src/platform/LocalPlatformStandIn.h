#pragma once

#include "engine/async/CompletionSource.h"
#include "platform/PlatformSdk.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

/// How the stand-in misbehaves, by operation: "start", "account", "login", "compliance", "ageRange", "list",
/// "upload", "download", "unlock", "ads", "reward". A failing one throws (an ad or reward reports an error), a
/// cancelled login closes its window, a cancelled reward closes the video before its reward, and a stalled one
/// never answers.
struct LocalStandInConfig {
    /// The platform's side: the archives, which outlive the game's own files.
    std::filesystem::path folder;
    /// The device's side: the account that the platform remembers on this machine. Beside the archives when empty.
    std::filesystem::path accountFile;
    std::set<std::string> failing;
    std::set<std::string> cancelling;
    std::set<std::string> stalling;
    /// The compliance answer to every check.
    int complianceCode = 500;
    int ageRange = 18;
    std::string playerName = "本机玩家";

    /// From the settings "standInFolder" (under the player folder when relative; the account is remembered in the
    /// player folder), "standInFail",
    /// "standInCancel", "standInStall" (comma lists), "standInComplianceCode" and "standInAgeRange".
    static LocalStandInConfig FromSettings();
};

/// A platform that lives on this machine: one account, archives in a folder, compliance that answers at once,
/// and videos that play in no time. It stands in for the real platform in desktop builds and in tests, and says
/// so in its log and on the login panel.
class LocalPlatformStandIn : public IPlatformSdk,
                             IPlatformAccounts,
                             IComplianceService,
                             ICloudArchives,
                             IAchievementService,
                             IAdNetwork {
public:
    static constexpr const char* Notice = "本地替身平台：不连接任何线上服务";

    explicit LocalPlatformStandIn(LocalStandInConfig config);
    ~LocalPlatformStandIn() override;

    void Initialize(const PlatformSdkOptions& options) override;
    IPlatformAccounts& Accounts() override { return *this; }
    IComplianceService& Compliance() override { return *this; }
    ICloudArchives& Archives() override { return *this; }
    IAchievementService& Achievements() override { return *this; }
    IAdNetwork& Ads() override { return *this; }

    LocalStandInConfig& Config() { return config; }
    int StartCount() const { return starts; }
    const std::vector<std::string>& UnlockedAchievements() const { return unlocked; }
    const std::vector<std::string>& ComplianceStarts() const { return complianceStarts; }
    /// Sends a compliance answer now, as the service would.
    void SendCompliance(int code, std::string message);

    engine::Task<std::optional<PlatformAccount>> CurrentAccount() override;
    engine::Task<std::optional<PlatformAccount>> Login(std::vector<std::string> scopes) override;
    void Logout() override;

    void SetCallback(std::function<void(int, std::string)> callback) override { complianceCallback = callback; }
    void Start(std::string userId) override;
    bool WindowOpen() const override { return windowOpen; }
    void Exit() override { windowOpen = false; }
    engine::Task<int> AgeRange() override;
    void StopPolling() override {}

    engine::Task<std::vector<CloudArchive>> List() override;
    engine::Task<CloudArchive> Create(CloudArchiveMetadata metadata, std::string file) override;
    engine::Task<CloudArchive> Update(std::string archiveId, CloudArchiveMetadata metadata, std::string file) override;
    engine::Task<std::string> Download(std::string archiveId, std::string fileId) override;

    void Unlock(const std::string& achievementId) override;

    void Start(AdNetworkConfig config, std::function<void()> started, std::function<void(std::string)> failed) override;
    void Preload(std::int64_t) override {}
    void ShowRewardVideo(std::int64_t spaceId, std::shared_ptr<IRewardVideoListener> listener) override;

private:
    /// Throws when the operation is told to fail; waits for ever when it is told to stall.
    engine::Task<> behave(std::string operation);
    bool told(const std::set<std::string>& set, const std::string& operation) const;
    std::vector<CloudArchive> readIndex() const;
    void writeIndex(const std::vector<CloudArchive>& archives) const;
    std::filesystem::path archiveFile(const std::string& fileId) const;
    std::filesystem::path accountPath() const;
    engine::Task<CloudArchive> store(std::optional<std::string> archiveId, CloudArchiveMetadata metadata,
                                     std::string file);

    LocalStandInConfig config;
    int starts = 0;
    bool windowOpen = false;
    std::function<void(int, std::string)> complianceCallback;
    std::vector<std::string> unlocked;
    std::vector<std::string> complianceStarts;
    /// Kept so a stalled operation waits instead of ending as cancelled.
    std::vector<engine::TaskCompletionSource<>> stalled;
};
