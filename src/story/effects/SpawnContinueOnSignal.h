#pragma once

#include "novel/spawn/SpawnManager.h"

#include "engine/async/CompletionSource.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>

/// Holds the script until the spawned object's own animation sends the signal it waits for ("End" unless the first
/// parameter names another). An empty name on either side matches any.
class SpawnContinueOnSignal : public engine::Component, public novel::ISpawnParameters, public novel::ISpawnAwaitable {
public:
    std::string expectedSignalName = "End";
    bool enableDebugLog = false;

    void OnDestroy() override;
    void SetSpawnParameters(const std::vector<std::string>& parameters, bool asap) override;
    engine::Task<> AwaitSpawn(engine::CancellationToken token) override;
    /// For the template's animation and timeline events.
    void SendSignal(std::string signalName);
    bool IsWaiting() const { return isWaiting; }

private:
    void complete();

    std::optional<engine::TaskCompletionSource<>> completionSource;
    engine::CancellationRegistration registration;
    bool isWaiting = false;
};

/// A cut-in placeholder: it takes any parameters and is done at once.
class CutInBehavior : public engine::Component, public novel::ISpawnParameters, public novel::ISpawnAwaitable {
public:
    void SetSpawnParameters(const std::vector<std::string>& parameters, bool asap) override;
    engine::Task<> AwaitSpawn(engine::CancellationToken token) override { return engine::CompletedTask(); }
};
