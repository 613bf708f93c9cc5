#pragma once

#include "novel/services/Service.h"
#include "platform/PlatformServices.h"

#include <memory>
#include <string>

/// The one way to the game platform: owns a back end and hands out what it serves. The back end is a setting:
/// "null" serves no platform, "taptap" the platform back end over the local stand-in platform; any other name falls
/// back to "null".
class PlatformManager : public novel::IService, public IPlatformGateway {
public:
    PlatformManager(std::string backEnd, novel::StateManager* states);
    /// Takes a back end made elsewhere.
    PlatformManager(std::unique_ptr<IPlatformServices> backEnd, novel::StateManager* states);
    ~PlatformManager() override;

    /// Starts the back end, keeps its result and then waits one second of game time.
    engine::Task<> InitializeService() override;
    void DestroyService() override { Destroy(); }
    /// Destroys the back end and puts a new null back end in its place.
    void Destroy();
    /// Loads the progress record's trusted-time state into the clock, then sets the back end up.
    engine::Task<PlatformInitializeResult> Setup();

    const PlatformInitializeResult& InitializeResult() const { return initializeResult; }
    IPlatformServices& PlatformServices() { return *platformServices; }

    std::shared_ptr<IIAPProvider> GetIAPProvider() { return platformServices->GetIAPProvider(); }
    std::shared_ptr<IAdProvider> GetAdProvider() override { return platformServices->GetAdProvider(); }
    std::shared_ptr<IAntiAddiction> GetAntiAddictionProvider() { return platformServices->GetAntiAddictionProvider(); }
    std::shared_ptr<ILoginProvider> GetLoginProvider() { return platformServices->GetLoginProvider(); }
    std::shared_ptr<IAchievementProvider> GetAchievementProvider() {
        return platformServices->GetAchievementProvider();
    }
    std::shared_ptr<IGlobalSaveProvider> GetGlobalSaveProvider() override {
        return platformServices->GetGlobalSaveProvider();
    }
    PlatformTimeManager* GetTimeManager() override { return platformServices->GetTimeManager(); }
    std::optional<std::string> GetLocale() override { return platformServices->GetLocale(); }
    std::optional<std::string> InitializeFailure() const override {
        return initializeResult.success ? std::nullopt : std::optional(initializeResult.message);
    }
    engine::Task<std::optional<std::string>> SetUpPlatform() override;
    bool AllowPlayerChangeUserName() const { return platformServices->AllowPlayerChangeUserName(); }
    std::optional<std::string> GetPlatformUserName() const { return platformServices->GetPlatformUserName(); }
    std::string GetChannelCode() const { return platformServices->GetChannelCode(); }

private:
    novel::StateManager* states;
    std::unique_ptr<IPlatformServices> platformServices;
    PlatformInitializeResult initializeResult;
};
