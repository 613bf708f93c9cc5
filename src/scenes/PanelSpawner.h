#pragma once

#include "novel/services/Presentation.h"
#include "novel/services/Service.h"

/// What the scripts' "spawn" brings up: the panel of that name, given the spawn's parameters. A spawn of the
/// memory strip waits until its memory has played.
class PanelSpawner : public novel::IService, public novel::ISpawnService {
public:
    engine::Task<> Spawn(std::string path, std::vector<std::string> parameters,
                         engine::CancellationToken token) override;
    engine::Task<> Despawn(std::string path, std::vector<std::string> parameters,
                           engine::CancellationToken token) override;
};
