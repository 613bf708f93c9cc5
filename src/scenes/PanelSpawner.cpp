/*
 * Sends a script's spawn or despawn either to the engine's effect spawner or to a UI panel,
 * depending on whether the catalogue has a template for the name. Both directions ask isEffect, so
 * a name is taken down by the same side that brought it up.
 */
#include "scenes/PanelSpawner.h"

#include "scenes/MemoryUI.h"
#include "scenes/MenuPanels.h"

#include "engine/Log.h"
#include "engine/assets/Catalogue.h"

bool PanelSpawner::isEffect(const std::string& path) const {
    return engine::Catalogue::Instance().Contains("Spawn/" + path);
}

engine::Task<> PanelSpawner::Spawn(std::string path, std::vector<std::string> parameters,
                                   engine::CancellationToken token) {
    if (isEffect(path)) {
        co_await effects.Spawn(std::move(path), std::move(parameters), token);
        co_return;
    }
    // Loaded as a scene panel, so it goes when its scene does.
    auto* panel = co_await GetOrLoadPanel(path, true);
    if (!panel) {
        engine::Log::Warning("[Spawn] nothing to spawn under '{}'", path);
        co_return;
    }
    if (!panel->Visible())
        co_await panel->ChangeVisibility(true);
    // Only the memory strip takes parameters and holds the script; for other panels the spawn ends
    // once they are shown.
    if (auto* memories = dynamic_cast<MemoryUI*>(panel)) {
        memories->SetSpawnParameters(std::move(parameters), false);
        co_await memories->AwaitSpawn(token);
    }
}

engine::Task<> PanelSpawner::Despawn(std::string path, std::vector<std::string> parameters,
                                     engine::CancellationToken token) {
    if (isEffect(path)) {
        co_await effects.Despawn(std::move(path), std::move(parameters), token);
        co_return;
    }
    // Looks the panel up without loading it, so despawning one that was never spawned does
    // nothing.
    if (auto* panel = FindPanel(path); panel && panel->Visible())
        co_await panel->ChangeVisibility(false);
}
