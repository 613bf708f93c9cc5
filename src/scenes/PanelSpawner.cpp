#include "scenes/PanelSpawner.h"

#include "scenes/MemoryUI.h"
#include "scenes/MenuPanels.h"

#include "engine/Log.h"

engine::Task<> PanelSpawner::Spawn(std::string path, std::vector<std::string> parameters,
                                   engine::CancellationToken token) {
    auto* panel = co_await GetOrLoadPanel(path, true);
    if (!panel) {
        engine::Log::Warning("[Spawn] nothing to spawn under '{}'", path);
        co_return;
    }
    if (!panel->Visible())
        co_await panel->ChangeVisibility(true);
    if (auto* memories = dynamic_cast<MemoryUI*>(panel)) {
        memories->SetSpawnParameters(std::move(parameters), false);
        co_await memories->AwaitSpawn(token);
    }
}

engine::Task<> PanelSpawner::Despawn(std::string path, std::vector<std::string>, engine::CancellationToken) {
    if (auto* panel = FindPanel(path); panel && panel->Visible())
        co_await panel->ChangeVisibility(false);
}
