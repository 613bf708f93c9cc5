#pragma once

#include "engine/async/Task.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

/// Logs in to the game platform. Result words: "Done", "Cancel", "Failed", "CloudSaveLoaded".
class ILoginProvider {
public:
    virtual ~ILoginProvider() = default;
    virtual void InitSDK() = 0;
    virtual engine::Task<std::string> Login() = 0;
    virtual bool SupportsManualLogin() const = 0;
    virtual engine::Task<std::string> LoginManually() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void Logout() = 0;
    virtual std::string GetUserInfo() const = 0;
    virtual std::optional<std::string> GetPlatformUserName() const = 0;
};

/// The platform's compliance (anti-addiction) check.
class IAntiAddiction {
public:
    virtual ~IAntiAddiction() = default;
    virtual void InitSDK() = 0;
    /// Completes once the player may play.
    virtual engine::Task<> StartAA() = 0;
    /// 0 unknown, 1 a minor, 2 an adult.
    virtual int CheckAAState() const = 0;
    virtual void Release() = 0;
};

/// Achievements, recorded in the progress record and, where the platform has them, on the platform too.
class IAchievementProvider {
public:
    virtual ~IAchievementProvider() = default;
    virtual bool SetAchievement(const std::string& achievementId) = 0;
    virtual void SyncUnlockedAchievements() = 0;
    virtual bool IsAchievementUnlocked(const std::string& achievementId) const = 0;
};

/// In-app purchases. Result words: "Done", "Failed", "Cancel".
class IIAPProvider {
public:
    virtual ~IIAPProvider() = default;
    virtual void Initialize(const std::vector<std::pair<std::string, int>>& products) = 0;
    virtual engine::Task<std::string> PurchaseProduct(std::string productId) = 0;
    virtual engine::Task<std::string> RestorePurchases() = 0;
    virtual bool CheckReceipt(const std::string& productId) const = 0;
    virtual bool IsInitialized() const = 0;
};
