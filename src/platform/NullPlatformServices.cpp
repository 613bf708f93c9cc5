/*
 * Supplies providers that need no real platform, with a clock from CreateLocalOnly. Setup succeeds
 * at once, and each provider getter builds a new object, so callers share no provider instance
 * between calls.
 */
#include "platform/DefaultGlobalSaveProvider.h"
#include "platform/NullProviders.h"
#include "platform/PlatformServices.h"
#include "platform/PlatformTimeManagerFactory.h"

NullPlatformServices::NullPlatformServices(novel::StateManager* states)
    : states(states), timeManager(PlatformTimeManagerFactory::CreateLocalOnly()) {}

engine::Task<PlatformInitializeResult> NullPlatformServices::Setup() {
    return engine::FromResult(PlatformInitializeResult::Success());
}

std::shared_ptr<IIAPProvider> NullPlatformServices::GetIAPProvider() {
    return std::make_shared<NullIAPProvider>();
}

std::shared_ptr<IAdProvider> NullPlatformServices::GetAdProvider() {
    return std::make_shared<NullAdProvider>();
}

std::shared_ptr<IAntiAddiction> NullPlatformServices::GetAntiAddictionProvider() {
    return std::make_shared<NullAAProvider>();
}

std::shared_ptr<ILoginProvider> NullPlatformServices::GetLoginProvider() {
    return std::make_shared<NullLoginProvider>();
}

std::shared_ptr<IAchievementProvider> NullPlatformServices::GetAchievementProvider() {
    return std::make_shared<NullAchievementProvider>();
}

// Without a state manager there is nothing to save, so the answer is null and callers must check
// for it. Otherwise the provider keeps a reference, and the state manager must outlive it.
std::shared_ptr<IGlobalSaveProvider> NullPlatformServices::GetGlobalSaveProvider() {
    if (!states)
        return nullptr;
    return std::make_shared<DefaultGlobalSaveProvider>(*states);
}
