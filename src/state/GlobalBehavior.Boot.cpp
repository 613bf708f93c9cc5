/*
 * Brings the game up from the scene's booter object to its first scene. Boot reads the parameters,
 * starts the engine services if there are none, creates the one persistent root behaviour, lets
 * the host attach its hooks, and then runs InitSystem before a scene starts. InitSystem relies on
 * that order: it picks up the services and uses the attached dialogs to report failures.
 */
#include "state/GlobalBehavior.h"

#include "state/GlobalData.h"
#include "state/PlatformGateway.h"
#include "state/TmpData.h"
#include "state/Ugc/PersistentUgcData.h"

#include "state/LocaleChoice.h"

#include "novel/input/InputService.h"
#include "novel/resources/Localization.h"
#include "novel/resources/ResourceMessages.h"
#include "novel/services/ServiceContainer.h"

#include "engine/Log.h"
#include "engine/host/GameLoop.h"
#include "engine/io/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

// Does nothing when the services, the input service or the named sampler is missing, so it can be
// called at any stage of the start.
void enableSampler(const char* name, bool enable) {
    if (auto* services = novel::ServiceContainer::Current())
        if (auto* input = services->TryGet<novel::IInputService>())
            if (auto* sampler = input->GetSampler(name))
                sampler->SetEnabled(enable);
}

} // namespace

void GlobalBehavior::Purge() {
    if (GlobalBehavior* stale = Instance())
        engine::Destroy(*stale);
}

// "NotSet" clears an override left from an earlier boot; other values replace it.
void GlobalBehavior::ApplyBootParameters(const BootParameters& parameters) {
    auto& tmp = TmpData::Instance();
    tmp.debugMode = parameters.debugMode;
    if (parameters.language == "NotSet")
        tmp.LanguageOverride.reset();
    else
        tmp.LanguageOverride = parameters.language;
}

// Returns false, changing nothing, when a root already exists or the active setup has no booter
// with an IBootSource. True means the first scene was started, not that it has finished loading.
engine::Task<bool> GlobalBehavior::Boot(BootHooks hooks) {
    if (Instance())
        co_return false;
    auto& scenes = engine::SceneManager::Instance();
    engine::GameObject* booter = scenes.FindWithTag("Booter");
    const IBootSource* source = booter ? booter->GetComponent<IBootSource>() : nullptr;
    if (!source)
        co_return false;
    const BootParameters parameters = source->Parameters();
    ApplyBootParameters(parameters);
    // The services read the debug flag and the language while they are made, so these go first.
    if (!novel::ServiceContainer::Current() && hooks.startEngine)
        co_await hooks.startEngine();

    auto& holder = scenes.ActiveScene().CreateRoot("GlobalBehavior");
    // The holder must outlive scene changes, since the root on it drives them.
    scenes.MakePersistent(holder);
    auto& root = holder.AddComponent<GlobalBehavior>();
    // Hooks go on before InitSystem, which may already need dialogs and quitApplication to report
    // a failed start.
    if (hooks.attach)
        hooks.attach(root);
    co_await root.InitSystem();
    // A quick boot keeps the scene that is already open and only prepares its controller; the
    // normal path loads sceneName.
    if (parameters.quickBoot)
        root.QuickBootCurrentScene(parameters.loadMode, parameters.loadArg);
    else
        root.LoadSceneAndRunScenario(parameters.sceneName, parameters.loadMode, parameters.loadArg);
    co_return true;
}

// The notice is awaited before quitting, so the player can read it first. Without dialogs the quit
// follows at once.
engine::Task<> GlobalBehavior::reportStartFailure(std::string message) {
    if (dialogs)
        co_await dialogs->ShowNotify(message, "");
    if (quitApplication)
        quitApplication();
}

engine::Task<> GlobalBehavior::InitSystem() {
    if (auto* services = novel::ServiceContainer::Current()) {
        // Players set by the attach hook are kept; the services only fill the gaps.
        if (!AudioManager)
            AudioManager = services->TryGet<novel::AudioManager>();
        if (!scriptPlayer)
            scriptPlayer = services->TryGet<novel::ScriptPlayer>();
    }
    if (engine::Settings::Instance().GetBool("logResourceLoading", false))
        // The listener ends with the root behaviour.
        novel::ResourceProviderMessages()
            .Listen([](const std::string& message) { engine::Log::Info("RES: {}", message); }, this)
            .Keep();
    IPlatformGateway* gateway = IPlatformGateway::Current();
    if (gateway) {
        if (const auto failure = gateway->InitializeFailure())
            co_await reportStartFailure(*failure);
        if (const auto failure = co_await gateway->SetUpPlatform())
            co_await reportStartFailure(*failure);
    }
    ConfigureTextSpeed();
    // Skipping and rolling back through a story are tools for the writers.
    SetEnableSkip(TmpData::Instance().debugMode);
    SetEnableRollback(TmpData::Instance().debugMode);
    GameUgcDataLoad();
    if (auto* loop = engine::GameLoop::Current()) {
        // The driver's loop runs unpaced on its virtual clock and stays so.
        if (loop->FrameRate() > 0)
            loop->SetFrameRate(60);
        loop->SetSleepTimeout(std::chrono::seconds(600));
    }
    // Refreshes with the time known now, so the start need not wait for the network. The
    // background sync refreshes again once it has trusted time.
    if (GlobalData* record = GlobalData::Instance())
        record->ApplyDailyRefreshIfNeeded();
    TrySyncTimeInBackground();
}

void GlobalBehavior::ConfigureTextSpeed() {
    if (!scriptPlayer) {
        engine::Log::Warning("TextPrinterManager 未找到，无法配置文本速度");
        return;
    }
    auto* services = novel::ServiceContainer::Current();
    auto* l10n = services ? services->TryGet<novel::LocalizationService>() : nullptr;
    const std::string locale = l10n ? l10n->SelectedLocale() : std::string();
    // The scale multiplies the delay between revealed characters: 1.0 for CJK text, 0.5 for other
    // languages, whose words take more characters. A delay of 40 ms would become 20 ms.
    scriptPlayer->RevealDelayScale = GetLanguageType(locale) == LanguageType::CJK ? 1.0f : 0.5f;
}

void GlobalBehavior::SetEnableSkip(bool enable) {
    enableSampler("Skip", enable);
}

void GlobalBehavior::SetEnableRollback(bool enable) {
    enableSampler("Rollback", enable);
}
