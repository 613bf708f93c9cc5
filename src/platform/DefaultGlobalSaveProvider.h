#pragma once

#include "novel/state/StateManager.h"
#include "state/PlatformGateway.h"

#include <memory>
#include <string>

/// What the cloud holds: the save time of its copy, as the player reads it.
struct CloudSaveInfoResult {
    GlobalSaveOperationStatus Status = GlobalSaveOperationStatus::Success;
    std::string Summary;

    bool Success() const { return Status == GlobalSaveOperationStatus::Success; }
    static CloudSaveInfoResult Ok(std::string summary) { return {GlobalSaveOperationStatus::Success, summary}; }
    static CloudSaveInfoResult Fail() { return {GlobalSaveOperationStatus::Failed, ""}; }
    static CloudSaveInfoResult NotFound() { return {GlobalSaveOperationStatus::NotFound, ""}; }
};

/// Saves the global state on this machine: the global slot and, beside it, the backup slot. A state that fails
/// while the services load it is taken back, so the next save cannot write it over the good slot.
class DefaultGlobalSaveProvider : public IGlobalSaveProvider {
public:
    explicit DefaultGlobalSaveProvider(novel::StateManager& states) : states(states) {}

    bool SupportsCloudSave() const override { return false; }
    /// Writes the global slot; the flag is ignored.
    engine::Task<GlobalSaveOperationResult> SaveGlobal(bool cloudUpload) override;
    /// Reads the global slot (a damaged one is set aside by the slot manager) and applies it.
    engine::Task<GlobalSaveOperationResult> LoadGlobal(bool cloudDownload) override;
    engine::Task<GlobalSaveOperationResult> LoadGlobalBak() override;
    engine::Task<GlobalSaveOperationResult> SaveGlobalBak() override;
    /// There is no cloud copy here.
    virtual engine::Task<CloudSaveInfoResult> GetCloudSaveInfo(int timeoutMilliseconds);

    std::string BackupSlotId() const { return states.Configuration().globalSlotId + "Bak"; }

protected:
    /// Applies `map`; when a service fails on it, puts the state as it stood back and answers `Failed`.
    engine::Task<GlobalSaveOperationResult> apply(std::shared_ptr<novel::GlobalStateMap> map, std::string failure);

    novel::StateManager& states;
};
