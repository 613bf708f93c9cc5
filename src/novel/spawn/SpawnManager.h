#pragma once

#include "novel/services/Presentation.h"
#include "novel/services/Service.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace novel {

/// A spawned object that takes the command's parameters. `asap`: the script asked to finish at once.
class ISpawnParameters {
public:
    virtual ~ISpawnParameters() = default;
    virtual void SetSpawnParameters(const std::vector<std::string>& parameters, bool asap) = 0;
    virtual void SetDestroyParameters(const std::vector<std::string>& parameters) {}
};

/// A spawned object whose spawn, and despawn, the script can wait for.
class ISpawnAwaitable {
public:
    virtual ~ISpawnAwaitable() = default;
    virtual engine::Task<> AwaitSpawn(engine::CancellationToken token) = 0;
    virtual engine::Task<> AwaitDestroy(engine::CancellationToken token) { return engine::CompletedTask(); }
};

/// The engine's spawn service: effect objects built by name from their templates ("Spawn/" + name), drawn over the
/// scene and under the panels, and taken away again. Spawning a name that is already out reuses its object.
class SpawnManager : public IService, public ISpawnService {
public:
    /// Builds the template of a name below the parent; null when there is none. The catalogue's by default.
    using Instantiator = std::function<engine::GameObject*(const std::string& name, engine::GameObject& parent)>;

    explicit SpawnManager(Instantiator instantiate = {});
    /// The default: the template "Spawn/<name>" of the catalogue.
    static engine::GameObject* FromCatalogue(const std::string& name, engine::GameObject& parent);

    engine::Task<> Spawn(std::string path, std::vector<std::string> parameters,
                         engine::CancellationToken token) override;
    engine::Task<> Despawn(std::string path, std::vector<std::string> parameters,
                           engine::CancellationToken token) override;
    /// Null when that name is not out.
    engine::GameObject* GetSpawned(const std::string& path) const;
    engine::GameObject& Root();

    void ResetService() override;
    void DestroyService() override;

private:
    Instantiator instantiate;
    engine::Handle<engine::GameObject> root;
    std::map<std::string, engine::Handle<engine::GameObject>> spawned;
};

} // namespace novel
