/*
 * Registers the story layer's services as factories in a container and builds the scripting
 * service that several of them draw on. StoryScripting settles where resources come from, fills
 * the command and function registries and connects the script flags to the progress rules. The UI,
 * text and script player factories then take resources, functions or scripts from that one
 * instance, so they work on the same set.
 */
#include "story/StoryServices.h"

#include "story/camera/QKCameraManager.h"
#include "story/input/QKInputManager.h"
#include "story/script/QKCommands.h"
#include "story/script/QKCustomFunctions.h"
#include "story/services/QKCommonSettingsService.h"
#include "story/services/QKTextManager.h"
#include "story/state/QKUniversalStateSerializers.h"
#include "story/ui/PanelTexts.h"
#include "story/ui/QKUIManager.h"
#include "story/unlockables/QKUnlockableManager.h"

#include "novel/actors/ActorManager.h"
#include "novel/audio/AudioManager.h"
#include "novel/resources/Localization.h"
#include "novel/spawn/SpawnManager.h"
#include "novel/state/StateManager.h"

#include "state/ProgressEffects.h"

#include "engine/io/Files.h"

using novel::ServiceContainer;

StoryScripting::StoryScripting(ServiceContainer& services, novel::IResourceProvider* given) : resources(given) {
    // A given provider is only borrowed and must outlive this object. Otherwise the two providers
    // made here are owned by members declared before `library`, so they are destroyed after the
    // library that reads through them.
    if (!resources) {
        catalogue = std::make_unique<novel::CatalogueResourceProvider>(engine::Catalogue::Instance());
        retrying = std::make_unique<QKLabeledResourceProvider>(*catalogue);
        resources = retrying.get();
    }
    library = std::make_unique<novel::ScriptLibrary>(*resources, parser);
    RegisterStoryCommands(commands);
    QKCustomFunctions::Register(functions, services);
    auto& state = services.Get<novel::StateManager>();
    auto& effects = ProgressEffects::Current();
    // Both callbacks hold a reference to the state manager, which is why DestroyService has to
    // clear them: ProgressEffects::Current() is reached from outside this object and would
    // otherwise keep calling into it.
    effects.setScriptFlag = [&state](const std::string& name, bool value) { state.SetVariable(name, value); };
    effects.getScriptFlag = [&state](const std::string& name) {
        auto value = state.GetVariable(name);
        // A variable that is missing or not a boolean reads as false, so a script that stores the
        // number 1 has not set the flag.
        return value && value->IsBool() && value->AsBool();
    };
}

void StoryScripting::DestroyService() {
    auto& effects = ProgressEffects::Current();
    effects.setScriptFlag = nullptr;
    effects.getScriptFlag = nullptr;
}

void AddStoryServices(ServiceContainer& services, StoryServiceOptions options) {
    auto home = options.home.empty() ? engine::PlayerFolder() : options.home;
    // The factories capture copies of the options, since `options` ends with this function and a
    // factory may run later.
    auto state = options.state;
    services.Add<novel::LocalizationService>(-20, [](ServiceContainer&) {
        return std::make_unique<novel::LocalizationService>(novel::LocalizationService::Configuration{});
    });
    services.Add<novel::StateManager>(-10, [home, state](ServiceContainer& c) {
        return std::make_unique<novel::StateManager>(
            c, novel::StateConfiguration{state.settingsSlotId, state.globalSlotId, "GameSave"},
            MakeSettingsSlotManager(home, state), MakeGlobalSlotManager(home, state), MakeGameSlotManager(home, state));
    });
    // A null provider passes through as it is; the constructor then falls back to the asset
    // catalogue.
    services.Add<StoryScripting>(-5, [resources = options.resources](ServiceContainer& c) {
        return std::make_unique<StoryScripting>(c, resources);
    });
    services.Add<QKCameraManager, novel::ICameraMover>(-1, [](ServiceContainer& c) {
        auto camera = std::make_unique<QKCameraManager>(QKCameraManager::Configuration{}, &c.Get<QKInputManager>());
        // The actor layer is looked up at each call instead of being stored, because the actor
        // manager is registered at a later priority than the camera. Until it can be found the
        // layer is null.
        camera->sceneLayer = [&c]() -> engine::GameObject* {
            auto actors = c.TryGet<novel::ActorManager>();
            return actors ? actors->Layer() : nullptr;
        };
        return camera;
    });
    services.Add<novel::AudioManager, novel::IAudioService>(0);
    services.Add<novel::ActorManager, novel::IActorService>(
        0, [more = options.actorImplementations](ServiceContainer&) {
            auto actors = std::make_unique<novel::ActorManager>(novel::ActorConfiguration::FromCatalogue());
            // The extra actor kinds are added before the manager is handed to the container, so no
            // other service gets it without them.
            if (more)
                more(*actors);
            return actors;
        });
    services.Add<novel::SpawnManager, novel::ISpawnService>(0, [](ServiceContainer& c) {
        // A spawned object's template texts show in the player's language, as a panel's do.
        return std::make_unique<novel::SpawnManager>([&c](const std::string& name, engine::GameObject& parent) {
            auto* object = novel::SpawnManager::FromCatalogue(name, parent);
            // Without a spawned object or a text manager the lookup is skipped, and the object is
            // returned as the catalogue made it, or null.
            if (auto* texts = object ? c.TryGet<QKTextManager>() : nullptr)
                PanelTexts::Localize(*object,
                                     [texts](const std::string& key) { return texts->GetRecordValue("UI", key); });
            return object;
        });
    });
    services.Add<QKInputManager, novel::IInputService>(0);
    services.Add<QKUIManager, novel::IPanelService, novel::IVariableInput>(0, [](ServiceContainer& c) {
        auto ui = std::make_unique<QKUIManager>(QKUIManager::Instantiator{}, std::string{}, &c.Get<QKCameraManager>(),
                                                &c.Get<QKInputManager>(), &c.Get<StoryScripting>().Resources());
        // Creating the panels waits until the container has finished initialising. The raw pointer
        // stays good after the return because ownership passes to the container.
        c.AddPostInitializationTask([ui = ui.get()] { return ui->InstantiateUIs(); });
        // Camera and UI need each other. The UI gets the camera through its constructor, and the
        // camera learns of the UI here; asking for the UI in the camera's own factory would make a
        // circle.
        c.Get<QKCameraManager>().SetUIManager(ui.get());
        return ui;
    });
    services.Add<QKCommonSettingsService>(0);
    services.Add<QKUnlockableManager, novel::IUnlockableManager>(0);
    services.Add<QKTextManager, novel::IScriptLocalizer>(0, [](ServiceContainer& c) {
        auto& l10n = c.Get<novel::LocalizationService>();
        auto& scripting = c.Get<StoryScripting>();
        // This replaces the whole provider list, and does so before the text manager is built on
        // the localization service.
        l10n.providers = {&scripting.Resources()};
        return std::make_unique<QKTextManager>(scripting.Resources(), l10n);
    });
    services.Add<novel::ScriptPlayer>(0, [](ServiceContainer& c) {
        auto& scripting = c.Get<StoryScripting>();
        return std::make_unique<novel::ScriptPlayer>(c, scripting.functions, scripting.Library(),
                                                     c.Get<novel::StateManager>());
    });
}
