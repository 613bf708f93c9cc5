#include "app/Boot.h"

#include "platform/PlatformManager.h"
#include "scenes/PanelSpawner.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalData.h"
#include "state/GlobalDataManager.h"
#include "state/InventoryGrowthService.h"
#include "state/TmpData.h"
#include "story/StoryServices.h"
#include "ui/SceneInteractionController.h"

#include "core/Broadcaster.h"
#include "core/SpriteManager.h"
#include "novel/Engine.h"
#include "novel/resources/Localization.h"
#include "novel/script/ScriptPlayer.h"
#include "novel/state/StateManager.h"

#include "engine/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/host/GameLoop.h"
#include "engine/io/Settings.h"
#include "engine/scene/Scene.h"

#include <cstdio>

namespace app {
namespace {

/// The sprite counter as one of the engine's services, so that it lives as long as they do.
class SpriteService : public novel::IService, public SpriteManager {
public:
    engine::Task<> InitializeService() override { return SpriteManager::InitializeService(); }
    void ResetService() override { SpriteManager::ResetService(); }
    void DestroyService() override { SpriteManager::DestroyService(); }
};

/// Copies what the build's settings say about this run into the run's temporary data.
void ApplyRunSettings(const engine::Settings& settings) {
    auto& tmp = TmpData::Instance();
    tmp.debugMode = settings.GetBool("debugMode", false);
    const auto language = settings.GetString("language", "NotSet");
    if (language != "NotSet")
        tmp.LanguageOverride = language;
}

/// The root behaviour, on its own object that survives scene loads.
GlobalBehavior& AddRootBehaviour(novel::ServiceContainer& services) {
    auto& scenes = engine::SceneManager::Instance();
    auto& root = scenes.ActiveScene().CreateRoot("GlobalBehavior");
    scenes.MakePersistent(root);
    auto& behaviour = root.AddComponent<GlobalBehavior>();
    behaviour.scriptPlayer = services.TryGet<novel::ScriptPlayer>();
    return behaviour;
}

/// The services live as long as the process: components reach them through `ServiceContainer::Current`.
novel::ServiceContainer& GameServices() {
    static novel::ServiceContainer services;
    return services;
}

} // namespace

void ResetProcessState() {
    TmpData::Reset();
    SceneInteractionController::Restart();
    Broadcaster::Reset();
    if (auto* left = GlobalBehavior::Instance())
        engine::SceneManager::Instance().DestroyImmediately(left->GetGameObject());
}

void AddGameServices(novel::ServiceContainer& services, GameServiceOptions options) {
    AddStoryServices(services, {.home = options.home, .state = {}, .resources = nullptr});
    services.Add<PlatformManager>(-1, [backEnd = options.platform](novel::ServiceContainer& c) {
        c.Get<GlobalDataManager>();
        return std::make_unique<PlatformManager>(backEnd, &c.Get<novel::StateManager>());
    });
    services.Add<GlobalDataManager>(0);
    auto tables = options.tables;
    if (!tables)
        tables = [](const std::string& name) { return engine::Catalogue::Instance().ReadText(name); };
    services.Add<GlobalDB>(0, [tables](novel::ServiceContainer& c) {
        return std::make_unique<GlobalDB>(tables, &c.Get<novel::LocalizationService>());
    });
    services.Add<InventoryGrowthService>(
        0, [](novel::ServiceContainer& c) { return std::make_unique<InventoryGrowthService>(c.Get<GlobalDB>()); });
    services.Add<SpriteService>(0);
    services.Add<PanelSpawner, novel::ISpawnService>(0);
}

engine::Task<PlatformInitializeResult> StartServices(novel::ServiceContainer& services) {
    co_await novel::StartEngine(services);
    co_return services.Get<PlatformManager>().InitializeResult();
}

engine::Task<> StartGame() {
    ResetProcessState();
    auto& settings = engine::Settings::Instance();
    settings.Load();
    ApplyRunSettings(settings);

    auto& services = GameServices();
    AddGameServices(services, {.home = {}, .platform = settings.GetString("platform", "null"), .tables = {}});
    const auto platform = co_await StartServices(services);
    if (!platform.success) {
        std::fprintf(stderr, "Vrellin cannot start: %s\n", platform.message.c_str());
        if (auto* loop = engine::GameLoop::Current())
            loop->Quit(1);
        co_return;
    }

    auto& root = AddRootBehaviour(services);
    const std::string first = settings.GetString("firstScene", "Init");
    engine::Log::Info("[Boot] {}", first);
    co_await engine::SceneManager::Instance().LoadScene(first);
    if (!engine::SceneManager::Instance().FindWithTag("Booter"))
        co_return;
    root.QuickBootCurrentScene(SceneLoadMode::None, "");
}

} // namespace app
