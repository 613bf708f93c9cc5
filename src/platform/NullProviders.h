/*
 * Fills the provider interfaces with fixed answers, so callers can run their usual flow without a
 * platform behind it. Login, compliance and ads report success or readiness, while purchases
 * report cancellation. Only the achievement provider touches lasting data, through the progress
 * record.
 */
#pragma once

#include "platform/Providers.h"
#include "state/PlatformGateway.h"

/// No login: every player counts as logged in to nothing.
class NullLoginProviderImpl : public ILoginProvider {
public:
    void InitSDK() override {}
    engine::Task<std::string> Login() override { return engine::FromResult(std::string("Done")); }
    bool SupportsManualLogin() const override { return false; }
    // Goes through Login, so an override of that in a derived class also changes the manual login.
    engine::Task<std::string> LoginManually() override { return Login(); }
    bool IsLoggedIn() const override { return true; }
    void Logout() override {}
    std::string GetUserInfo() const override { return ""; }
    std::optional<std::string> GetPlatformUserName() const override { return std::nullopt; }
};

// Adds nothing to its base; this is the type that NullPlatformServices hands out.
class NullLoginProvider : public NullLoginProviderImpl {};

/// No compliance check: everyone passes at once, as an adult.
class NullAAProvider : public IAntiAddiction {
public:
    void InitSDK() override {}
    engine::Task<> StartAA() override { return engine::CompletedTask(); }
    // A constant, so the state reads the same before and after StartAA.
    int CheckAAState() const override { return 2; }
    void Release() override {}
};

/// Records achievements in the progress record only.
class NullAchievementProvider : public IAchievementProvider {
public:
    bool SetAchievement(const std::string& achievementId) override;
    // Nothing is left to send, since SetAchievement writes straight to the record.
    void SyncUnlockedAchievements() override {}
    bool IsAchievementUnlocked(const std::string& achievementId) const override;
};

/// Sells nothing.
class NullIAPProvider : public IIAPProvider {
public:
    void Initialize(const std::vector<std::pair<std::string, int>>&) override {}
    engine::Task<std::string> PurchaseProduct(std::string productId) override;
    // The same answer as PurchaseProduct gives, but without its warning in the log.
    engine::Task<std::string> RestorePurchases() override { return engine::FromResult(std::string("Cancel")); }
    bool CheckReceipt(const std::string&) const override { return false; }
    // True even before Initialize, which does nothing here.
    bool IsInitialized() const override { return true; }
};

/// No ad network: every rewarded ad is ready at once and pays out.
class NullAdProvider : public IAdProvider {
public:
    bool IsInitialized() const override { return true; }
    void InitAdSDK() override {}
    void PreloadAd() override {}
    void LoadRwardAd(bool force) override;
    void LoadInterstitial(bool force) override;
    void ShowAd(AdType type) override;
    AdStateType CheckAdReady(AdType type) override;
    // Does not depend on ShowAd: with HasReward also true, a caller that polls both can go on at
    // once.
    bool IsFinished() override { return true; }
    bool HasReward() override;
    std::string GetError(AdType) override { return ""; }
    void Purge() override {}
};
