#pragma once

#include "platform/DefaultGlobalSaveProvider.h"
#include "platform/PlatformSdk.h"
#include "platform/Providers.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

/// The extra record of the cloud archive, kept as JSON beside it.
struct TapGlobalArchiveExtra {
    std::string kind;
    std::string slotId;
    std::int64_t updatedAt = 0;
};

/// Saves the global state on this machine and, while the player is logged in to the platform, as the platform's
/// cloud archive too; reads it back from there.
class TapTapGlobalSaveProvider : public DefaultGlobalSaveProvider,
                                 public std::enable_shared_from_this<TapTapGlobalSaveProvider> {
public:
    static constexpr const char* ArchiveName = "GlobalSave";
    static constexpr const char* ArchiveTag = "tap-global-save";
    static constexpr const char* CloudTempFileName = "cloudglobal.sav";

    /// `compressed`: the archive holds Deflate-compressed JSON rather than JSON text. `cloudTempFolder` is where
    /// the last download is kept as it came.
    TapTapGlobalSaveProvider(novel::StateManager& states, std::shared_ptr<ILoginProvider> loginProvider,
                             bool compressed, std::filesystem::path cloudTempFolder);

    bool SupportsCloudSave() const override { return true; }
    engine::Task<GlobalSaveOperationResult> SaveGlobal(bool cloudUpload) override;
    engine::Task<GlobalSaveOperationResult> LoadGlobal(bool cloudDownload) override;
    /// The cloud copy; the local backup only when the cloud has none.
    engine::Task<GlobalSaveOperationResult> LoadGlobalBak() override;
    /// Answers `Fail()` when the platform has not answered within the time-out.
    engine::Task<CloudSaveInfoResult> GetCloudSaveInfo(int timeoutMilliseconds) override;

    static bool IsManagedArchive(const std::optional<CloudArchive>& archive);
    /// Reads an archive's bytes into a global map. Throws on damaged bytes, including a compressed stream that
    /// inflates past the limit.
    std::shared_ptr<novel::GlobalStateMap> DeserializeGlobalState(const std::string& data) const;
    std::filesystem::path CloudTempSavePath() const { return cloudTempFolder / CloudTempFileName; }

private:
    engine::Task<GlobalSaveOperationResult> ensureLoggedIn();
    engine::Task<std::optional<CloudArchive>> findArchive();
    CloudArchiveMetadata buildMetadata() const;
    std::string serializeGlobalState() const;
    engine::Task<CloudSaveInfoResult> lookUpCloudSave();
    /// Downloads and applies the cloud copy; the messages differ between a load and a backup restore.
    struct DownloadMessages {
        std::string notFound, empty, success, failure, log;
    };
    engine::Task<GlobalSaveOperationResult> download(DownloadMessages messages);

    std::shared_ptr<ILoginProvider> loginProvider;
    bool compressed;
    std::filesystem::path cloudTempFolder;
};
