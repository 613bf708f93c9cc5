#pragma once

#include "platform/NullProviders.h"
#include "platform/PlatformSdk.h"
#include "platform/Providers.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

enum class LoginUIChoice { Tap = 0, None = 1 };

/// What the login asks of the player. The UI lives in later folders, so start-up hands these in; without them
/// the player is taken straight to the platform's window, every question is answered "no" and notices go to the
/// log.
struct LoginPrompts {
    /// Shows the login panel (with the no-login button when `allowSkip`), waits for a choice and hides it.
    std::function<engine::Task<LoginUIChoice>(bool allowSkip)> choose;
    /// A yes-or-no dialog; answers true for yes.
    std::function<engine::Task<bool>(std::string text, std::string title)> confirm;
    std::function<engine::Task<>(std::string text, std::string title)> notice;
    /// Reloads the title scene after the cloud copy was applied.
    std::function<void()> reloadTitle;

    engine::Task<LoginUIChoice> Choose(bool allowSkip) const;
    engine::Task<bool> Confirm(std::string text, std::string title) const;
    engine::Task<> Notice(std::string text, std::string title) const;
};

/// Logs in through the platform: the remembered account without a window, else the platform's login window, after
/// which achievements are brought up to date and the cloud copy is offered.
class TapLoginProviderImpl : public ILoginProvider, public std::enable_shared_from_this<TapLoginProviderImpl> {
public:
    explicit TapLoginProviderImpl(std::shared_ptr<const LoginPrompts> prompts) : prompts(std::move(prompts)) {}

    void InitSDK() override;
    engine::Task<std::string> Login() override;
    bool SupportsManualLogin() const override { return true; }
    engine::Task<std::string> LoginManually() override;
    bool IsLoggedIn() const override { return currentAccount && !currentAccount->openId.empty(); }
    void Logout() override;
    std::string GetUserInfo() const override { return userInfoJson.value_or(""); }
    std::optional<std::string> GetPlatformUserName() const override;

    engine::Task<bool> TryLoginSilently();
    engine::Task<bool> TryOfferCloudSaveAsync();
    void SyncAccount(std::optional<PlatformAccount> account);
    void ClearAccount() { SyncAccount(std::nullopt); }

private:
    engine::Task<std::string> loginInWindow(bool manual);

    std::shared_ptr<const LoginPrompts> prompts;
    std::optional<PlatformAccount> currentAccount;
    std::optional<std::string> userInfoJson;
};

/// The login front of the platform back end: remembers whether the player plays with the platform account, and
/// runs the compliance check after every login that lets the player in.
class TapTapLoginProvider : public ILoginProvider, public std::enable_shared_from_this<TapTapLoginProvider> {
public:
    static constexpr const char* DefaultLoginTypeKey = "defaultLoginType";
    static constexpr const char* TapTapLoginType = "taptap";
    static constexpr const char* NoneLoginType = "none";

    TapTapLoginProvider(bool allowSkipLogin, std::shared_ptr<IAntiAddiction> antiAddiction,
                        std::shared_ptr<const LoginPrompts> prompts);

    void InitSDK() override { tapLoginProvider->InitSDK(); }
    /// Asks until a login lets the player in: a failed or cancelled one forgets the remembered choice and asks
    /// again.
    engine::Task<std::string> Login() override;
    bool SupportsManualLogin() const override { return !IsLoggedIn(); }
    engine::Task<std::string> LoginManually() override;
    bool IsLoggedIn() const override;
    void Logout() override;
    std::string GetUserInfo() const override { return current().GetUserInfo(); }
    std::optional<std::string> GetPlatformUserName() const override { return current().GetPlatformUserName(); }

    TapLoginProviderImpl& TapLogin() { return *tapLoginProvider; }

private:
    const ILoginProvider& current() const;
    void remember(const char* type);
    void forgetChoice();

    std::shared_ptr<TapLoginProviderImpl> tapLoginProvider;
    std::shared_ptr<NullLoginProviderImpl> nullLoginProvider = std::make_shared<NullLoginProviderImpl>();
    bool allowSkipLogin;
    std::shared_ptr<IAntiAddiction> antiAddictionProvider;
    std::shared_ptr<const LoginPrompts> prompts;
    bool tapIsCurrent = false;
};
