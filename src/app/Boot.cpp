#include "app/Boot.h"

#include "app/ConsoleCommands.h"
#include "app/GameDialogs.h"
#include "app/GameStoryHost.h"
#include "app/PlatformLogin.h"
#include "app/PopupOpeners.h"
#include "scenes/FadeScreen.h"
#include "scenes/FadeUI.h"
#include "story/input/QKInputManager.h"
#include "story/ui/MainChoicePanel.h"
#include "story/ui/QKRevealableTextPrinterPanel.h"
#include "story/ui/QKUIManager.h"
#include "ui/DialogUtils.h"
#include "ui/LayeredUIBackground.h"
#include "ui/SoundCue.h"

#include "net/QKNetwork/Models/ApiModels.h"
#include "net/QKNetwork/QKNetworkService.h"
#include "net/QKNetwork/RemoteResources/RemoteResourcesProvider.h"
#include "platform/PlatformManager.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalData.h"
#include "state/GlobalDataManager.h"
#include "state/InventoryGrowthService.h"
#include "state/QKLocalizationManager.h"
#include "state/TmpData.h"
#include "story/StoryServices.h"
#include "ui/SceneInteractionController.h"
#include "workshop/CensorshipService/CensorshipService.h"

#include "core/Broadcaster.h"
#include "core/SpriteManager.h"
#include "novel/Engine.h"
#include "novel/resources/Localization.h"
#include "novel/script/ScriptPlayer.h"
#include "novel/state/StateManager.h"
#include "novel/ui/EnginePanels.h"

#include "engine/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/async/Scheduler.h"
#include "engine/audio/Audio.h"
#include "engine/host/GameLoop.h"
#include "engine/io/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureAssets.h"

namespace app {
namespace {

/// The pictures that texts show inline as `<sprite=N>` (picture N of the folder UI/Icons; a number without one keeps
/// its space empty), and the colour runs that `<gradient=name>` lays over words.
void InstallTextMarks() {
    constexpr int iconCount = 30;
    auto sheet = std::make_shared<engine::SpriteSheet>();
    sheet->sprites.resize(iconCount);
    for (int i = 0; i < iconCount; ++i)
        if (const std::string name = "UI/Icons/" + std::to_string(i); engine::Catalogue::Instance().Contains(name))
            sheet->sprites[static_cast<std::size_t>(i)] = engine::Sprite::Whole(engine::LoadTextureAsset(name));
    engine::Label::SetSpriteSheet(std::move(sheet));

    auto run = [](engine::Color32 top, engine::Color32 bottom) { return engine::Gradient{top, top, bottom, bottom}; };
    auto& gradients = engine::GradientPresets();
    gradients["qk_purple"] = run({230, 160, 230, 255}, {160, 110, 230, 255});
    gradients["qk_cyan"] = run({160, 240, 250, 255}, {70, 200, 235, 255});
    gradients["qk_blue"] = run({150, 190, 255, 255}, {90, 120, 230, 255});
    gradients["qk_red"] = run({255, 150, 140, 255}, {215, 70, 70, 255});
    gradients["qk_orange"] = run({255, 226, 150, 255}, {242, 140, 60, 255});
}

/// What the root behaviour needs from the folders after its own, before its system start.
void AttachRootBehaviour(GlobalBehavior& root, novel::ServiceContainer& services) {
    static GameDialogs dialogs;
    root.dialogs = &dialogs;
    if (auto* input = services.TryGet<QKInputManager>())
        root.enableStoryInput = [input] { input->SetActionMapEnabled("Novel", true); };
    SoundCue::Install([](std::string_view name) {
        if (auto* behaviour = GlobalBehavior::Instance())
            behaviour->PlaySE(std::string(name));
    });
    root.muteMusic = [&root, before = std::make_shared<float>(1.f)](bool muted) {
        if (!root.AudioManager)
            return;
        auto& sound = root.AudioManager->Player();
        if (muted)
            *before = sound.Volume(engine::AudioChannel::Music);
        sound.SetVolume(engine::AudioChannel::Music, muted ? 0.f : *before);
    };
    root.showError = [](std::string description, std::string error) { Utils::ShowErrDialog(description, error); };
    root.communityPageUrl = engine::Settings::Instance().GetString("communityPageUrl", "");
    root.quitApplication = [] {
        if (auto* loop = engine::GameLoop::Current())
            loop->Quit(1);
    };
    if (auto* panels = services.TryGet<QKUIManager>()) {
        // The overlay lasts the whole run: every scene change covers the screen with it.
        auto* overlay = panels->GetUI<FadeUI>();
        root.loadingUI = overlay;
        FadeScreen::Shared().SetOverlay(overlay);
        root.continueInputPanel = [panels] { return panels->GetUI<novel::ContinueInputPanel>(); };
    }
}

bool started = false;

/// Starts the services and hands the script player the story's dialogue box and choices.
engine::Task<> StartEngine(novel::ServiceContainer& services, const engine::Settings& settings) {
    AddGameServices(services, {.home = {},
                               .platform = settings.GetString("platform", "null"),
                               .tables = {},
                               .reviewPageUrl = settings.GetString("reviewPageUrl", "")});
    const auto platform = co_await StartServices(services);
    if (!platform.success)
        engine::Log::Error("[Boot] the platform did not start: {}", platform.message);
    auto* panels = services.TryGet<QKUIManager>();
    if (!panels) {
        started = true;
        co_return;
    }
    // The story's dialogue box and choices serve every scene that plays a script.
    auto* dialogue = co_await panels->GetOrLoadUI("MainDialogue");
    auto* choosing = co_await panels->GetOrLoadUI("MainChoicePanel");
    for (auto* panel : {dialogue, choosing})
        if (panel)
            co_await panel->ChangeVisibility(false);
    auto* printer = dynamic_cast<QKRevealableTextPrinterPanel*>(dialogue);
    auto* choices = dynamic_cast<MainChoicePanel*>(choosing);
    if (auto* player = services.TryGet<novel::ScriptPlayer>()) {
        player->SetPrinter(printer);
        if (choices)
            choices->Bind(player->Choices());
    }
    started = true;
}

/// The services live as long as the process: components reach them through `ServiceContainer::Current`.
novel::ServiceContainer& GameServices() {
    // The services let go of their panels when the process ends, so the scenes must outlive them.
    engine::SceneManager::Instance();
    static novel::ServiceContainer services;
    return services;
}

/// The word check and the network layer first of all services, the remote tables once the network is up; the
/// player's record names the platform's channel.
void AddNetworkServices(novel::ServiceContainer& services) {
    services.Add<CensorshipService>(-99999);
    services.Add<QKNetwork::QKNetworkService>(-99999);
    services.Add<QKNetwork::RemoteResources::RemoteResourcesProvider>(0);
    QKNetwork::CreateOrUpdatePlayerRequestBody::ChannelCodeSource = [] {
        auto* current = novel::ServiceContainer::Current();
        auto* platform = current ? current->TryGet<PlatformManager>() : nullptr;
        return platform ? platform->GetChannelCode() : std::string("X");
    };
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
    // Layered backgrounds are drawn by the UI toolkit, which the actor service cannot see.
    services.Add<novel::ActorManager, novel::IActorService>(0, [](novel::ServiceContainer&) {
        auto actors = std::make_unique<novel::ActorManager>(novel::ActorConfiguration::FromCatalogue());
        AddLayeredUIBackground(*actors);
        return actors;
    });
    services.Add<PlatformManager>(-1, [backEnd = options.platform](novel::ServiceContainer& c) {
        c.Get<GlobalDataManager>();
        auto platform = std::make_unique<PlatformManager>(backEnd, &c.Get<novel::StateManager>());
        UseLoginPanel(*platform, c);
        return platform;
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
    services.Add<SpriteManager>(0);
    services.Add<QKLocalizationManager, novel::LocalizationService>(0, [](novel::ServiceContainer&) {
        return std::make_unique<QKLocalizationManager>(LocaleConfiguration{}, &QKLocalizationManager::ReadRunInputs);
    });
    services.Add<GameStoryHost, IStoryHost>(
        0, [url = options.reviewPageUrl](novel::ServiceContainer&) { return std::make_unique<GameStoryHost>(url); });
    AddNetworkServices(services);
}

engine::Task<PlatformInitializeResult> StartServices(novel::ServiceContainer& services) {
    co_await novel::StartEngine(services);
    co_return services.Get<PlatformManager>().InitializeResult();
}

bool GameStarted() {
    return started;
}

engine::Task<> StartGame() {
    started = false;
    ResetProcessState();
    auto& settings = engine::Settings::Instance();
    settings.Load();

    RegisterConsoleCommands();
    InstallPopupOpeners();
    InstallTextMarks();
    auto& services = GameServices();
    const std::string first = settings.GetString("firstScene", "Init");
    engine::Log::Info("[Boot] {}", first);
    // The first scene shows its loading picture while the services start.
    co_await engine::SceneManager::Instance().LoadScene(first);
    GlobalBehavior::BootHooks hooks{
        .startEngine = [&services, &settings] { return StartEngine(services, settings); },
        .attach = [&services](GlobalBehavior& root) { AttachRootBehaviour(root, services); },
    };
    if (co_await GlobalBehavior::Boot(hooks))
        co_return;
    // A scene without a "Booter" (the driver's fixtures) runs on the bare services.
    if (!novel::ServiceContainer::Current())
        co_await hooks.startEngine();
}

void StopGame() {
    // Flows left waiting for a tween or a frame that will not come end now, while the services they touch still
    // stand: otherwise their frames, and the objects and tunes they hold, outlive the game. A flow woken from its
    // tween may wait for a frame next, so the tweens go first.
    engine::Tweens::Reset();
    engine::Scheduler::Instance().Reset();
    auto& services = GameServices();
    services.DestroyAll();
    engine::Label::SetSpriteSheet(nullptr);
    if (novel::ServiceContainer::Current() == &services)
        novel::ServiceContainer::SetCurrent(nullptr);
}

} // namespace app
