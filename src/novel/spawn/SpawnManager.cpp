/*
 * Keeps at most one live object per spawn name, all built under one shared layer. Spawn finds or
 * builds the object, hands the parameters to its components and then waits for them; Despawn does
 * the same in reverse and destroys the object at the end. The objects are held through handles
 * that are checked before use, since one may be gone by the time a wait ends.
 */
#include "novel/spawn/SpawnManager.h"

#include "novel/render/Layer.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/Loader.h"

#include <fmt/format.h>

#include <stdexcept>

namespace novel {

namespace {

template <typename Role>
std::vector<Role*> rolesOn(engine::GameObject& object) {
    std::vector<Role*> found;
    for (const auto& component : object.Components())
        if (auto role = dynamic_cast<Role*>(component.get()))
            found.push_back(role);
    return found;
}

} // namespace

SpawnManager::SpawnManager(Instantiator instantiate) : instantiate(std::move(instantiate)) {
    // The parameter hides the member and has been moved from, so the test needs this->.
    if (!this->instantiate)
        this->instantiate = &SpawnManager::FromCatalogue;
}

engine::GameObject* SpawnManager::FromCatalogue(const std::string& name, engine::GameObject& parent) {
    auto asset = "Spawn/" + name;
    // Answering null for an unknown name lets Spawn raise the error with the script's own path:
    // "Rain" is looked up as "Spawn/Rain".
    if (!engine::Catalogue::Instance().Contains(asset))
        return nullptr;
    return &engine::Loader::Instantiate(asset, &parent);
}

engine::GameObject& SpawnManager::Root() {
    // Over the backgrounds and characters, under the transition's picture and the panels.
    if (!root)
        root = CreatePersistentLayer("Spawned", 40);
    return *root;
}

engine::GameObject* SpawnManager::GetSpawned(const std::string& path) const {
    auto found = spawned.find(path);
    return found == spawned.end() ? nullptr : found->second.Get();
}

engine::Task<> SpawnManager::Spawn(std::string path, std::vector<std::string> parameters,
                                   engine::CancellationToken token) {
    auto object = GetSpawned(path);
    if (!object) {
        object = instantiate(path, Root());
        if (!object)
            throw std::runtime_error(fmt::format("no spawnable '{}'", path));
        // Recorded only once the object exists, so a failed spawn leaves no entry behind.
        spawned[path] = *object;
    }
    // Every component has its parameters before the first wait starts; the waits then run one
    // after another.
    for (auto taker : rolesOn<ISpawnParameters>(*object))
        taker->SetSpawnParameters(parameters, false);
    for (auto awaitable : rolesOn<ISpawnAwaitable>(*object))
        co_await awaitable->AwaitSpawn(token);
}

engine::Task<> SpawnManager::Despawn(std::string path, std::vector<std::string> parameters,
                                     engine::CancellationToken token) {
    auto object = GetSpawned(path);
    if (!object)
        co_return;
    // Taken before the waits, because a ResetService during one of them can destroy the object and
    // leave the raw pointer dangling.
    engine::Handle<engine::GameObject> handle(*object);
    for (auto taker : rolesOn<ISpawnParameters>(*object))
        taker->SetDestroyParameters(parameters);
    for (auto awaitable : rolesOn<ISpawnAwaitable>(*object))
        co_await awaitable->AwaitDestroy(token);
    spawned.erase(path);
    if (handle)
        engine::Destroy(*handle);
}

void SpawnManager::ResetService() {
    // The layer itself stays for the next spawn; DestroyService removes it.
    for (auto& [path, object] : spawned)
        if (object)
            engine::Destroy(*object);
    spawned.clear();
}

void SpawnManager::DestroyService() {
    ResetService();
    if (root)
        engine::Destroy(*root);
}

} // namespace novel
