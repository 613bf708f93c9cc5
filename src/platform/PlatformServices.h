#pragma once

#include "platform/Providers.h"
#include "state/PlatformGateway.h"
#include "state/PlatformTimeManager.h"

#include <memory>
#include <optional>
#include <string>

namespace novel {
class StateManager;
}

/// The start-up result of a platform back end.
struct PlatformInitializeResult {
    bool success = true;
    std::string message;

    static PlatformInitializeResult Success() { return {true, ""}; }
    static PlatformInitializeResult Failure(std::string message) { return {false, std::move(message)}; }
};

/// One game platform: login, compliance, saves, achievements, purchases, ads and the trusted clock.
class IPlatformServices {
public:
    virtual ~IPlatformServices() = default;
    virtual PlatformInitializeResult Initialize() = 0;
    virtual engine::Task<PlatformInitializeResult> Setup() = 0;
    virtual void Destroy() = 0;
    virtual std::shared_ptr<IIAPProvider> GetIAPProvider() = 0;
    virtual std::shared_ptr<IAdProvider> GetAdProvider() = 0;
    virtual std::shared_ptr<IAntiAddiction> GetAntiAddictionProvider() = 0;
    virtual std::shared_ptr<ILoginProvider> GetLoginProvider() = 0;
    virtual std::shared_ptr<IAchievementProvider> GetAchievementProvider() = 0;
    virtual std::shared_ptr<IGlobalSaveProvider> GetGlobalSaveProvider() = 0;
    virtual bool AllowPlayerChangeUserName() const = 0;
    virtual std::optional<std::string> GetPlatformUserName() const = 0;
    virtual std::optional<std::string> GetLocale() const = 0;
    virtual PlatformTimeManager* GetTimeManager() = 0;
    virtual std::string GetChannelCode() const = 0;
};

/// Where there is no platform: no login, saves on this machine with a backup beside them, the device clock, and
/// ads that pay at once. Every provider asked for is a new one.
class NullPlatformServices : public IPlatformServices {
public:
    /// Without a state manager there is nothing to save through.
    explicit NullPlatformServices(novel::StateManager* states);

    PlatformInitializeResult Initialize() override { return PlatformInitializeResult::Success(); }
    engine::Task<PlatformInitializeResult> Setup() override;
    void Destroy() override {}
    std::shared_ptr<IIAPProvider> GetIAPProvider() override;
    std::shared_ptr<IAdProvider> GetAdProvider() override;
    std::shared_ptr<IAntiAddiction> GetAntiAddictionProvider() override;
    std::shared_ptr<ILoginProvider> GetLoginProvider() override;
    std::shared_ptr<IAchievementProvider> GetAchievementProvider() override;
    std::shared_ptr<IGlobalSaveProvider> GetGlobalSaveProvider() override;
    bool AllowPlayerChangeUserName() const override { return true; }
    std::optional<std::string> GetPlatformUserName() const override { return std::nullopt; }
    std::optional<std::string> GetLocale() const override { return std::nullopt; }
    PlatformTimeManager* GetTimeManager() override { return timeManager.get(); }
    std::string GetChannelCode() const override { return "X"; }

private:
    novel::StateManager* states;
    std::unique_ptr<PlatformTimeManager> timeManager;
};
