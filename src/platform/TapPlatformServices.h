#pragma once

#include "platform/AdProviderTapAdn.h"
#include "platform/NullProviders.h"
#include "platform/PlatformServices.h"
#include "platform/TapAchievementProvider.h"
#include "platform/TapTapAAProvider.h"
#include "platform/TapTapGlobalSaveProvider.h"
#include "platform/TapTapLoginProvider.h"

#include <filesystem>
#include <memory>

/// How the platform back end is built: what it saves through and how it asks the player.
struct TapPlatformOptions {
    std::shared_ptr<LoginPrompts> prompts = std::make_shared<LoginPrompts>();
    /// The cloud archive holds Deflate-compressed JSON.
    bool compressedArchives = false;
    /// Where the last downloaded archive is kept.
    std::filesystem::path cloudTempFolder;
    TapAdnRegistration ads;
};

/// The platform back end: its account, compliance check, cloud archive, achievements, rewarded videos and the
/// network clock. Purchases are not sold on it.
class TapPlatformServices : public IPlatformServices {
public:
    TapPlatformServices(novel::StateManager* states, TapPlatformOptions options);

    /// Starts the platform and the providers; a platform that fails to start is answered as a failure.
    PlatformInitializeResult Initialize() override;
    engine::Task<PlatformInitializeResult> Setup() override;
    void Destroy() override;
    std::shared_ptr<IIAPProvider> GetIAPProvider() override { return iapProvider; }
    std::shared_ptr<IAdProvider> GetAdProvider() override { return adProvider; }
    std::shared_ptr<IAntiAddiction> GetAntiAddictionProvider() override { return antiAddictionProvider; }
    std::shared_ptr<ILoginProvider> GetLoginProvider() override { return loginProvider; }
    std::shared_ptr<IAchievementProvider> GetAchievementProvider() override { return achievementProvider; }
    /// The cloud provider while logged in, else a new local one.
    std::shared_ptr<IGlobalSaveProvider> GetGlobalSaveProvider() override;
    bool AllowPlayerChangeUserName() const override { return true; }
    std::optional<std::string> GetPlatformUserName() const override { return loginProvider->GetPlatformUserName(); }
    std::optional<std::string> GetLocale() const override { return std::nullopt; }
    PlatformTimeManager* GetTimeManager() override { return timeManager.get(); }
    std::string GetChannelCode() const override { return "TP"; }
    /// How the login asks the player; start-up puts the login panel in.
    LoginPrompts& Prompts() { return *prompts; }

private:
    novel::StateManager* states;
    std::shared_ptr<LoginPrompts> prompts;
    std::unique_ptr<PlatformTimeManager> timeManager;
    std::shared_ptr<NullIAPProvider> iapProvider;
    std::shared_ptr<AdProviderTapAdn> adProvider;
    std::shared_ptr<TapTapAAProvider> antiAddictionProvider;
    std::shared_ptr<TapTapLoginProvider> loginProvider;
    std::shared_ptr<TapAchievementProvider> achievementProvider;
    std::shared_ptr<TapTapGlobalSaveProvider> globalSaveProvider;
};
