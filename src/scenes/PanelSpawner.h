#pragma once

#include "novel/services/Presentation.h"
#include "novel/services/Service.h"
#include "novel/spawn/SpawnManager.h"

/// What the scripts' "spawn" brings up: an effect with a spawn template goes to the engine's spawner within; any other
/// name is the panel of that name, given the spawn's parameters. A spawn of the memory strip waits until its memory
/// has played.
class PanelSpawner : public novel::IService, public novel::ISpawnService {
public:
    void ResetService() override { effects.ResetService(); }
    void DestroyService() override { effects.DestroyService(); }

    engine::Task<> Spawn(std::string path, std::vector<std::string> parameters,
                         engine::CancellationToken token) override;
    engine::Task<> Despawn(std::string path, std::vector<std::string> parameters,
                           engine::CancellationToken token) override;

private:
    bool isEffect(const std::string& path) const;

    novel::SpawnManager effects;
};
