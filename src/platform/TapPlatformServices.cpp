/*
 * Wires the TapTap providers together and exposes them as one back end. The compliance provider is
 * shared with the login provider, which in turn is shared with the achievement and cloud save
 * providers, so they all see the same login state. Initialize must succeed before the platform is
 * used, while Setup has nothing left to do.
 */
#include "platform/TapPlatformServices.h"

#include "engine/Log.h"
#include "platform/PlatformTimeManagerFactory.h"
#include "platform/TapTapSdkRuntime.h"

// Members are built in the order the class declares them, not the order written here. The
// compliance provider must stay declared before the login provider, and that one before the
// achievement provider.
TapPlatformServices::TapPlatformServices(novel::StateManager* states, TapPlatformOptions options)
    : states(states),
      prompts(options.prompts ? options.prompts : std::make_shared<LoginPrompts>()),
      timeManager(PlatformTimeManagerFactory::CreateWithNetworkStack(NetworkTimeStack::China)),
      iapProvider(std::make_shared<NullIAPProvider>()),
      adProvider(std::make_shared<AdProviderTapAdn>(options.ads)),
      antiAddictionProvider(std::make_shared<TapTapAAProvider>(TapTapComplianceUserMode::RequireTapLogin)),
      loginProvider(std::make_shared<TapTapLoginProvider>(false, antiAddictionProvider, prompts)),
      achievementProvider(std::make_shared<TapAchievementProvider>(loginProvider)) {
    if (states)
        globalSaveProvider = std::make_shared<TapTapGlobalSaveProvider>(
            *states, loginProvider, options.compressedArchives, options.cloudTempFolder);
}

PlatformInitializeResult TapPlatformServices::Initialize() {
    engine::Log::Info("[TapPlatformServices] 初始化 TapTap 平台服务");
    // A platform that cannot start ends the game with its message rather than breaking the engine's start-up.
    try {
        // The platform starts before the providers that use it. The first exception skips the
        // remaining steps and its text becomes the failure message.
        TapTapSdkRuntime::EnsureInitialized();
        loginProvider->InitSDK();
        antiAddictionProvider->InitSDK();
        adProvider->InitAdSDK();
    } catch (const std::exception& error) {
        return PlatformInitializeResult::Failure(error.what());
    }
    engine::Log::Info("[TapPlatformServices] 服务初始化完成 - IAP:NullIAPProvider, Ad:AdProviderTapAdn, "
                      "AA:TapTapAAProvider, Login:TapTapLoginProvider");
    return PlatformInitializeResult::Success();
}

engine::Task<PlatformInitializeResult> TapPlatformServices::Setup() {
    return engine::FromResult(PlatformInitializeResult::Success());
}

void TapPlatformServices::Destroy() {
    // Release can rethrow an error from closing the compliance window; by then the ads are already
    // purged.
    adProvider->Purge();
    antiAddictionProvider->Release();
}

std::shared_ptr<IGlobalSaveProvider> TapPlatformServices::GetGlobalSaveProvider() {
    if (!states)
        return nullptr;
    // Login is checked at each call, so a provider fetched before a login or logout may no longer
    // be the right one afterwards.
    if (globalSaveProvider && loginProvider->IsLoggedIn())
        return globalSaveProvider;
    return std::make_shared<DefaultGlobalSaveProvider>(*states);
}
