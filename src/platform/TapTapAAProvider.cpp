/*
 * Runs the compliance check as a loop that ends when the player is let in, the provider is
 * released or an error is thrown. Each round finds a user id, starts the service and waits on a
 * completion that the service's callback fulfils. The resulting code then decides between
 * finishing, retrying and failing, and may update the saved age range. Release sets a flag that
 * the loop rechecks after its waits, and wakes a pending round.
 */
#include "platform/TapTapAAProvider.h"

#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/async/Waits.h"
#include "platform/TapTapSdkRuntime.h"
#include "state/GlobalData.h"
#include "state/TmpData.h"

namespace {

/// The service let the player in.
constexpr int passCode = 500;
/// The service could not start or lost the network.
constexpr int serviceErrorCode = 1200;

bool interruptedByPlayer(int code) {
    return code == 1000 || code == 1001 || code == 9002;
}

bool restrictedAccount(int code) {
    return code == 1030 || code == 1050 || code == 1100;
}

} // namespace

TapTapAAProvider::TapTapAAProvider(TapTapComplianceUserMode userMode, FirstVerificationTip tip)
    : userMode(userMode), firstVerificationTip(std::move(tip)) {}

void TapTapAAProvider::InitSDK() {
    TapTapSdkRuntime::EnsureInitialized();
    registerCallback();
    engine::Log::Info("[TapTapAAProvider] 初始化TapTap防沉迷SDK");
}

// Runs from both InitSDK and StartAA, so the flag keeps the registration single. The callback
// holds only a weak pointer: it does not keep the provider alive, and answers after its
// destruction are dropped. The provider must be owned by a shared_ptr, or the weak pointer is
// empty from the start.
void TapTapAAProvider::registerCallback() {
    if (callbackRegistered)
        return;
    std::weak_ptr<TapTapAAProvider> weak = weak_from_this();
    TapTapSdkRuntime::Sdk().Compliance().SetCallback([weak](int code, std::string message) {
        if (auto self = weak.lock())
            self->onCompliance(code, std::move(message));
    });
    callbackRegistered = true;
}

// Only these codes end a waiting round. Any other code still updates the stored code while the
// round goes on waiting.
bool TapTapAAProvider::IsFinalCallbackCode(int code) {
    return code == passCode || code == serviceErrorCode || interruptedByPlayer(code) || restrictedAccount(code);
}

// Codes not named here leave the flag as it was. For 9002 it is handleResult that clears it.
void TapTapAAProvider::UpdateComplianceSessionState(int code) {
    if (code == passCode)
        complianceSessionActive = true;
    else if (code == 1000 || code == 1001 || code == serviceErrorCode)
        complianceSessionActive = false;
}

int TapTapAAProvider::CheckAAState() const {
    const GlobalData* record = GlobalData::Instance();
    // A negative age range means unknown. From there 18 is the border: 17 gives 1, 18 gives 2.
    if (!record || record->AgeRange < 0)
        return 0;
    return record->AgeRange < 18 ? 1 : 2;
}

engine::Task<> TapTapAAProvider::StartAA() {
    // Keeps the provider alive while this coroutine is suspended, even if its other owners let go.
    auto self = shared_from_this();
    // The tip is shown only while the age range is still unknown, and only when the local id is
    // used.
    if (userMode == TapTapComplianceUserMode::UseLocalUid && firstVerificationTip) {
        const GlobalData* record = GlobalData::Instance();
        if (record && record->AgeRange < 0)
            co_await firstVerificationTip();
    }
    try {
        TapTapSdkRuntime::EnsureInitialized();
    } catch (const std::exception& error) {
        engine::Log::Warning("[TapTapAAProvider] TapTap SDK 初始化失败，重新登录后再试: {}", error.what());
        // A platform that cannot start ends the check with the error instead of entering the retry
        // loop.
        throw;
    }
    registerCallback();
    bool firstTry = true;
    while (!released) {
        // The first round starts at once; later ones wait, so a failure that returns immediately
        // does not spin. Release may run during the wait, hence the second look at the flag.
        if (!firstTry)
            co_await engine::Delay(RetryDelay);
        firstTry = false;
        if (released)
            break;
        const TapTapComplianceUserResult user = co_await resolveUser();
        if (user.IgnoreFailure || released)
            co_return;
        if (user.Retry || !user.UserId)
            continue;
        const TapTapComplianceCallbackResult result = co_await startCompliance(*user.UserId);
        if (released)
            co_return;
        // True ends the check and false starts another round; an exception from here leaves
        // StartAA.
        if (co_await handleResult(result))
            co_return;
    }
}

engine::Task<TapTapComplianceUserResult> TapTapAAProvider::resolveUser() {
    if (userMode == TapTapComplianceUserMode::UseLocalUid) {
        const GlobalData* record = GlobalData::Instance();
        std::string uid;
        if (record) {
            // The id in the player info wins, and the record's own uid is the fallback. With both
            // empty the round is retried.
            uid = record->PlayerInfo.UID.value_or("");
            if (uid.empty())
                uid = record->uid.value_or("");
        }
        if (uid.empty()) {
            engine::Log::Warning("[TapTapAAProvider] 无法获取本地 UID，重新拉起防沉迷流程");
            co_return TapTapComplianceUserResult{std::nullopt, true, false};
        }
        co_return TapTapComplianceUserResult{uid, false, false};
    }
    auto& accounts = TapTapSdkRuntime::Sdk().Accounts();
    try {
        // The login window opens only when no remembered account has a usable openId.
        if (auto remembered = co_await accounts.CurrentAccount(); remembered && !remembered->openId.empty())
            co_return TapTapComplianceUserResult{remembered->openId, false, false};
        if (auto account = co_await accounts.Login({"public_profile"}); account && !account->openId.empty())
            co_return TapTapComplianceUserResult{account->openId, false, false};
        engine::Log::Warning("[TapTapAAProvider] TapTap 登录窗口关闭或未拿到 openId，重新拉起");
    } catch (const engine::Cancelled&) {
        // Cancellation is passed on so that it ends StartAA rather than counting as a failed login
        // to retry.
        throw;
    } catch (const PlatformLoginCancelled&) {
        engine::Log::Warning("[TapTapAAProvider] TapTap 登录被取消，重新拉起登录窗口");
    } catch (const std::exception& error) {
        engine::Log::Warning("[TapTapAAProvider] 获取 TapTap 登录态失败，重新拉起登录窗口: {}", error.what());
    }
    co_return TapTapComplianceUserResult{std::nullopt, true, false};
}

engine::Task<TapTapComplianceCallbackResult> TapTapAAProvider::startCompliance(std::string userId) {
    TmpData::Instance().AACode = -1;
    engine::TaskCompletionSource<TapTapComplianceCallbackResult> pending;
    // Stored before Start, so an answer that arrives during that call already finds it. Both
    // copies must share one state: onCompliance completes the stored one while this method awaits
    // the other.
    startupCompletion = pending;
    engine::Log::Info("[TapTapAAProvider] 启动TapTap防沉迷，userId={}", userId);
    TapTapSdkRuntime::Sdk().Compliance().Start(userId);
    const TapTapComplianceCallbackResult result = co_await pending;
    startupCompletion.reset();
    co_return result;
}

void TapTapAAProvider::onCompliance(int code, std::string message) {
    if (released)
        return;
    TmpData::Instance().AACode = code;
    engine::Log::Info("[TapTapAAProvider] 收到TapTap防沉迷回调 code={}, message={}", code, message);
    UpdateComplianceSessionState(code);
    // A final code that arrives with no round waiting changes only the stored code and the session
    // flag.
    if (IsFinalCallbackCode(code) && startupCompletion)
        startupCompletion->TrySetResult(TapTapComplianceCallbackResult{code, std::move(message)});
}

engine::Task<bool> TapTapAAProvider::handleResult(TapTapComplianceCallbackResult result) {
    const int code = result.Code;
    if (code == passCode) {
        complianceSessionActive = true;
        co_await syncAgeRange(code);
        co_return true;
    }
    if (interruptedByPlayer(code)) {
        complianceSessionActive = false;
        engine::Log::Warning("[TapTapAAProvider] 用户中断防沉迷流程，重新拉起 code={}", code);
        co_return false;
    }
    if (restrictedAccount(code)) {
        // The age range is saved before retrying, so the restriction shows in CheckAAState
        // although the player was not let in.
        co_await syncAgeRange(code);
        engine::Log::Warning("[TapTapAAProvider] 当前账号受防沉迷限制，重新拉起验证流程 code={}, message={}", code,
                             result.Message);
        co_return false;
    }
    if (code == serviceErrorCode) {
        complianceSessionActive = false;
        engine::Log::Warning("[TapTapAAProvider] TapTap 防沉迷初始化或网络异常");
        throw std::runtime_error("TapTap 防沉迷初始化或网络异常");
    }
    engine::Log::Warning("[TapTapAAProvider] 未识别的防沉迷结果 code={}，重新拉起验证流程", code);
    co_return false;
}

engine::Task<> TapTapAAProvider::syncAgeRange(int code) {
    if (!GlobalData::Instance())
        co_return;
    int range = -1;
    try {
        range = co_await TapTapSdkRuntime::Sdk().Compliance().AgeRange();
    } catch (const engine::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        engine::Log::Warning("[TapTapAAProvider] 获取年龄分级失败，使用回调码兜底: {}", error.what());
    }
    // The record is fetched again because it may have been replaced or removed while the request
    // was suspended.
    GlobalData* record = GlobalData::Instance();
    if (!record)
        co_return;
    // Without a usable answer, a restricted code such as 1030 gives 0, which counts as a minor.
    // After code 500 the known range is kept, and an unknown one stays unknown.
    if (range < 0)
        range = restrictedAccount(code) ? 0 : record->AgeRange;
    // Writes and saves only a known value that differs, so repeated checks with the same answer
    // cause no save.
    if (range >= 0 && range != record->AgeRange) {
        record->AgeRange = range;
        GlobalData::Save(false);
    }
}

void TapTapAAProvider::Release() {
    if (released)
        return;
    // Set before the completion is fulfilled, so the awakened StartAA sees it and returns. The
    // code 1000 sent below therefore never reaches handleResult.
    released = true;
    if (startupCompletion) {
        startupCompletion->TrySetResult(TapTapComplianceCallbackResult{1000, ""});
        startupCompletion.reset();
    }
    std::exception_ptr exitError;
    if (complianceSessionActive && TapTapSdkRuntime::HasSdk()) {
        try {
            if (TapTapSdkRuntime::Sdk().Compliance().WindowOpen())
                TapTapSdkRuntime::Sdk().Compliance().Exit();
        } catch (...) {
            // Held back so that an error while closing the window does not prevent the polling
            // from being stopped; it is rethrown at the end.
            exitError = std::current_exception();
        }
    }
    complianceSessionActive = false;
    if (TapTapSdkRuntime::HasSdk())
        TapTapSdkRuntime::Sdk().Compliance().StopPolling();
    if (exitError)
        std::rethrow_exception(exitError);
}
