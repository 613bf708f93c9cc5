/*
 * Selects a platform back end by name, owns it and registers its owner as the game's current
 * gateway. InitializeService keeps the start-up result, which SetUpPlatform does not consult: it
 * reports only what Setup answers. Destroying swaps in a null back end, so calls that forward to
 * the back end always have a target.
 */
#include "platform/PlatformManager.h"

#include "engine/Log.h"
#include "engine/io/Files.h"
#include "platform/LocalPlatformStandIn.h"
#include "platform/TapPlatformServices.h"
#include "platform/TapTapSdkRuntime.h"
#include "state/GlobalData.h"

namespace {

std::unique_ptr<IPlatformServices> makeBackEnd(const std::string& backEnd, novel::StateManager* states) {
    if (backEnd == "taptap") {
        // There is no connection to the real platform: the stand-in on this machine serves it.
        auto standIn = std::make_shared<LocalPlatformStandIn>(LocalStandInConfig::FromSettings());
        TapPlatformOptions options;
        options.cloudTempFolder = engine::PlayerFolder() / "SaveData";
        options.ads = TapAdnRegistration::FromSettings();
        TapTapSdkRuntime::Use(standIn);
        return std::make_unique<TapPlatformServices>(states, options);
    }
    if (backEnd != "null")
        engine::Log::Error("[PlatformManager] 未知的平台后端: {}，使用无平台后端", backEnd);
    return std::make_unique<NullPlatformServices>(states);
}

} // namespace

PlatformManager::PlatformManager(std::string backEnd, novel::StateManager* states)
    : PlatformManager(makeBackEnd(backEnd, states), states) {}

PlatformManager::PlatformManager(std::unique_ptr<IPlatformServices> backEnd, novel::StateManager* states)
    : states(states), platformServices(std::move(backEnd)) {
    IPlatformGateway::Use(this);
}

PlatformManager::~PlatformManager() {
    // A manager created later may have registered itself meanwhile; clearing the gateway without
    // this check would unregister that one.
    if (IPlatformGateway::Current() == this)
        IPlatformGateway::Use(nullptr);
}

engine::Task<> PlatformManager::InitializeService() {
    initializeResult = platformServices->Initialize();
    if (!initializeResult.success)
        engine::Log::Error("[PlatformManager] 早期初始化失败: {}", initializeResult.message);
    // The wait also follows a failed start; the failure is only logged and kept here.
    co_await engine::Delay(std::chrono::milliseconds(1000));
}

void PlatformManager::Destroy() {
    platformServices->Destroy();
    // The old back end owns its clock, so a pointer obtained earlier from GetTimeManager dangles
    // after this line.
    platformServices = std::make_unique<NullPlatformServices>(states);
}

engine::Task<PlatformInitializeResult> PlatformManager::Setup() {
    if (const GlobalData* record = GlobalData::Instance())
        GetTimeManager()->LoadTrustedState(record->TrustedUtcTime, record->TrustedSyncLocalUtcTime);
    co_return co_await platformServices->Setup();
}

engine::Task<std::optional<std::string>> PlatformManager::SetUpPlatform() {
    const PlatformInitializeResult result = co_await Setup();
    co_return result.success ? std::nullopt : std::optional(result.message);
}
