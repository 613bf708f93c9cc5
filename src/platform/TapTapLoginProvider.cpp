/*
 * Signs the player in, either with the platform account or without one, and reports the outcome as
 * a word: "Done", "CloudSaveLoaded", "Cancel" or "Failed". The front reads the remembered choice
 * or asks for it, then hands over to the platform login, which tries the known account before
 * opening a window. A window login also syncs achievements and may restore the cloud copy.
 * Questions go through the prompts, which fall back to the game's dialogs or a fixed answer. The
 * front's `tapIsCurrent` decides whose account data callers see.
 */
#include "platform/TapTapLoginProvider.h"

#include "engine/Errors.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/io/Preferences.h"
#include "platform/DefaultGlobalSaveProvider.h"
#include "platform/PlatformManager.h"
#include "platform/TapTapSdkRuntime.h"
#include "state/Dialogs.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalData.h"
#include "state/UIStrings.h"

namespace {

// Null while there is no root object, so callers test it before showing a dialog.
IGameDialogs* dialogs() {
    GlobalBehavior* root = GlobalBehavior::Instance();
    return root ? root->dialogs : nullptr;
}

// Null when there is no gateway or it is of another type; the cast accepts a null pointer.
PlatformManager* platformManager() {
    return dynamic_cast<PlatformManager*>(IPlatformGateway::Current());
}

} // namespace

// Without a handler the answer is Tap even when skipping is allowed.
engine::Task<LoginUIChoice> LoginPrompts::Choose(bool allowSkip) const {
    if (choose)
        co_return co_await choose(allowSkip);
    co_return LoginUIChoice::Tap;
}

engine::Task<bool> LoginPrompts::Confirm(std::string text, std::string title) const {
    if (confirm)
        co_return co_await confirm(std::move(text), std::move(title));
    // The dialog answers with a word, and anything but "Yes" counts as no.
    if (IGameDialogs* shown = dialogs())
        co_return co_await shown->ShowConfirm(std::move(text), std::move(title), UIStrings::是, UIStrings::否, false,
                                              false) == "Yes";
    co_return false;
}

engine::Task<> LoginPrompts::Notice(std::string text, std::string title) const {
    if (notice)
        co_return co_await notice(std::move(text), std::move(title));
    if (IGameDialogs* shown = dialogs())
        co_return co_await shown->ShowNotify(std::move(text), std::move(title));
    engine::Log::Info("[Login] {}: {}", title, text);
}

// The platform login.

void TapLoginProviderImpl::InitSDK() {
    TapTapSdkRuntime::EnsureInitialized();
    engine::Log::Info("[TapLoginProviderImpl] TapTap登录SDK初始化");
}

void TapLoginProviderImpl::Logout() {
    TapTapSdkRuntime::Sdk().Accounts().Logout();
    ClearAccount();
}

std::optional<std::string> TapLoginProviderImpl::GetPlatformUserName() const {
    if (!currentAccount)
        return std::nullopt;
    return currentAccount->name;
}

// The one place that sets the account, so the JSON text cannot outlive or contradict it.
void TapLoginProviderImpl::SyncAccount(std::optional<PlatformAccount> account) {
    currentAccount = std::move(account);
    userInfoJson = currentAccount ? std::optional(currentAccount->json) : std::nullopt;
}

engine::Task<std::string> TapLoginProviderImpl::Login() {
    auto self = shared_from_this();
    TapTapSdkRuntime::EnsureInitialized();
    // A remembered account signs in without a window, and without the resync or the cloud offer.
    if (co_await TryLoginSilently())
        co_return "Done";
    co_return co_await loginInWindow(false);
}

// Skips the remembered account and goes straight to the window, so the player can pick another
// one.
engine::Task<std::string> TapLoginProviderImpl::LoginManually() {
    auto self = shared_from_this();
    TapTapSdkRuntime::EnsureInitialized();
    co_return co_await loginInWindow(true);
}

// `manual` changes the wording of the log and nothing else. Achievement sync and the cloud offer
// share the try block with the login, so an exception from either also clears the account and
// gives "Failed".
engine::Task<std::string> TapLoginProviderImpl::loginInWindow(bool manual) {
    const std::string kind = manual ? "手动登录" : "登录";
    try {
        // The account is stored before the cloud offer, because a save provider that asks this
        // login for its state would otherwise find nobody logged in and report no cloud copy.
        SyncAccount(co_await TapTapSdkRuntime::Sdk().Accounts().Login({"public_profile"}));
        if (PlatformManager* platform = platformManager())
            platform->GetAchievementProvider()->SyncUnlockedAchievements();
        const std::string openId = currentAccount ? currentAccount->openId : "";
        if (co_await TryOfferCloudSaveAsync()) {
            engine::Log::Info("[TapLoginProviderImpl] TapTap{}成功并读取云存档，openId={}", kind, openId);
            co_return "CloudSaveLoaded";
        }
        engine::Log::Info("[TapLoginProviderImpl] TapTap{}成功，openId={}", kind, openId);
        co_return "Done";
    } catch (const engine::Cancelled&) {
        throw;
    } catch (const PlatformLoginCancelled&) {
        // Falls through to the end, where the account is cleared and the word is "Cancel".
        engine::Log::Warning("[TapLoginProviderImpl] TapTap{}被取消", kind);
    } catch (const std::exception& error) {
        engine::Log::Error("[TapLoginProviderImpl] TapTap{}失败: {}", kind, error.what());
        ClearAccount();
        co_return "Failed";
    }
    ClearAccount();
    co_return "Cancel";
}

engine::Task<bool> TapLoginProviderImpl::TryLoginSilently() {
    try {
        auto account = co_await TapTapSdkRuntime::Sdk().Accounts().CurrentAccount();
        if (account && !account->openId.empty()) {
            // Copied first, because the next line moves the account away and the log still needs
            // the id.
            const std::string openId = account->openId;
            SyncAccount(std::move(account));
            engine::Log::Info("[TapLoginProviderImpl] TapTap静默登录成功，openId={}", openId);
            co_return true;
        }
    } catch (const engine::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        engine::Log::Warning("[TapLoginProviderImpl] TapTap静默登录失败: {}", error.what());
    }
    // Reached when there is no account, its id is empty or the query failed; clearing drops stale
    // data before the window opens.
    ClearAccount();
    co_return false;
}

// Answers true only once the cloud copy has been applied. No copy, a time-out, a "no" or a failed
// restore all give false, and the login then goes on as an ordinary "Done".
engine::Task<bool> TapLoginProviderImpl::TryOfferCloudSaveAsync() {
    PlatformManager* platform = platformManager();
    if (!platform)
        co_return false;
    auto saves = std::dynamic_pointer_cast<DefaultGlobalSaveProvider>(platform->GetGlobalSaveProvider());
    if (!saves)
        co_return false;
    const CloudSaveInfoResult info = co_await saves->GetCloudSaveInfo(5000);
    if (!info.Success())
        co_return false;
    if (!co_await prompts->Confirm(engine::Format(UIStrings::发现云存档确认, info.Summary), UIStrings::请确认))
        co_return false;
    const GlobalSaveOperationResult restored = co_await GlobalData::LoadGlobalBakAsync();
    if (restored.Success()) {
        // The handler given at start-up takes precedence; otherwise the root object, if present,
        // loads the title again so that it shows the restored state.
        if (prompts->reloadTitle)
            prompts->reloadTitle();
        else if (GlobalBehavior* root = GlobalBehavior::Instance())
            root->LoadSceneAndRunScenario("Title", SceneLoadMode::PressStart, "loading:2.5;no_fadein");
        co_return true;
    }
    co_await prompts->Notice(restored.Message, UIStrings::请注意);
    co_return false;
}

// The login front.

TapTapLoginProvider::TapTapLoginProvider(bool allowSkipLogin, std::shared_ptr<IAntiAddiction> antiAddiction,
                                         std::shared_ptr<const LoginPrompts> prompts)
    : tapLoginProvider(std::make_shared<TapLoginProviderImpl>(prompts)),
      allowSkipLogin(allowSkipLogin),
      antiAddictionProvider(std::move(antiAddiction)),
      prompts(std::move(prompts)) {}

const ILoginProvider& TapTapLoginProvider::current() const {
    if (tapIsCurrent)
        return *tapLoginProvider;
    return *nullLoginProvider;
}

bool TapTapLoginProvider::IsLoggedIn() const {
    // Both are needed: after forgetChoice the platform login may still hold an account, yet the
    // front counts as logged out.
    return tapIsCurrent && tapLoginProvider->IsLoggedIn();
}

void TapTapLoginProvider::remember(const char* type) {
    auto& preferences = engine::Preferences::Instance();
    preferences.SetString(DefaultLoginTypeKey, type);
    preferences.Save();
}

// Leaves the platform account itself signed in, so choosing it again may succeed without a window.
// Logout ends that session first.
void TapTapLoginProvider::forgetChoice() {
    auto& preferences = engine::Preferences::Instance();
    preferences.DeleteKey(DefaultLoginTypeKey);
    preferences.Save();
    tapIsCurrent = false;
}

void TapTapLoginProvider::Logout() {
    tapLoginProvider->Logout();
    forgetChoice();
}

// Each pass settles the choice, logs in and checks compliance; a pass that fails clears the
// choice, so the next one asks again.
engine::Task<std::string> TapTapLoginProvider::Login() {
    auto self = shared_from_this();
    while (true) {
        const std::string remembered = engine::Preferences::Instance().GetString(DefaultLoginTypeKey, "");
        bool withTap = remembered == TapTapLoginType;
        // A remembered "none" counts only while skipping is allowed. With `allowSkipLogin` false
        // the panel is shown again, and even a None answer then leads to the platform login.
        if (!withTap && !(remembered == NoneLoginType && allowSkipLogin)) {
            const LoginUIChoice choice = co_await prompts->Choose(allowSkipLogin);
            if (choice == LoginUIChoice::None && allowSkipLogin) {
                // A "no" here stores nothing and returns to the panel.
                if (!co_await prompts->Confirm(UIStrings::不登录确认说明, UIStrings::请确认))
                    continue;
                remember(NoneLoginType);
            } else {
                remember(TapTapLoginType);
                withTap = true;
            }
        }
        if (!withTap) {
            tapIsCurrent = false;
            co_await nullLoginProvider->Login();
            // Not guarded, unlike the check after a platform login: an error here leaves Login as
            // an exception.
            co_await antiAddictionProvider->StartAA();
            co_return "Done";
        }

        // Set before the login, because the cloud offer inside it may ask this front whether the
        // player is logged in.
        tapIsCurrent = true;
        const std::string word = co_await tapLoginProvider->Login();
        if (word == "CloudSaveLoaded")
            co_return word;
        if (word == "Done") {
            // Carries the message out of the handler, where co_await is not allowed; the notice
            // below has to be awaited.
            std::string failure;
            try {
                co_await antiAddictionProvider->StartAA();
                co_return "Done";
            } catch (const engine::Cancelled&) {
                throw;
            } catch (const std::exception& error) {
                failure = error.what();
            }
            engine::Log::Warning("[TapTapLoginProvider] 登录后防沉迷失败: {}", failure);
        }
        // After a failed check the word is still "Done", so the notice appears; a player who
        // cancelled is asked again without one.
        if (word != "Cancel")
            co_await prompts->Notice(UIStrings::社区登录失败, UIStrings::提示);
        // Without this the stored "taptap" would skip the panel and repeat the same login.
        forgetChoice();
    }
}

// A single attempt without panel or loop: the outcome goes back to the caller, and a failed
// compliance check is reported as "Failed".
engine::Task<std::string> TapTapLoginProvider::LoginManually() {
    auto self = shared_from_this();
    remember(TapTapLoginType);
    tapIsCurrent = true;
    const std::string word = co_await tapLoginProvider->LoginManually();
    if (word != "Done")
        co_return word;
    try {
        co_await antiAddictionProvider->StartAA();
    } catch (const engine::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        engine::Log::Warning("[TapTapLoginProvider] 手动登录后防沉迷失败: {}", error.what());
        co_return "Failed";
    }
    co_return "Done";
}
