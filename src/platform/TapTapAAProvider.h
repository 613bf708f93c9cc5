#pragma once

#include "engine/async/CompletionSource.h"
#include "platform/Providers.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

enum class TapTapComplianceUserMode { RequireTapLogin = 0, UseLocalUid = 1 };

struct TapTapComplianceUserResult {
    std::optional<std::string> UserId;
    /// No user this time: resolve again.
    bool Retry = false;
    /// Give up the check and let the player in.
    bool IgnoreFailure = false;
};

struct TapTapComplianceCallbackResult {
    int Code = 0;
    std::string Message;
};

/// The platform's compliance check: finds the player's id, starts the check for it and starts again until the
/// service lets the player in. The age range it reports is kept in the progress record.
class TapTapAAProvider : public IAntiAddiction, public std::enable_shared_from_this<TapTapAAProvider> {
public:
    /// Shown before the first check of a player the game knows only by its own id.
    using FirstVerificationTip = std::function<engine::Task<>()>;

    explicit TapTapAAProvider(TapTapComplianceUserMode userMode, FirstVerificationTip tip = {});

    void InitSDK() override;
    /// Completes once the service passes the player, or when the provider is released; faults on an
    /// initialisation or network error of the service.
    engine::Task<> StartAA() override;
    int CheckAAState() const override;
    void Release() override;

    void UpdateComplianceSessionState(int code);
    static bool IsFinalCallbackCode(int code);
    bool Released() const { return released; }
    bool ComplianceSessionActive() const { return complianceSessionActive; }

    /// Pause before the user is resolved again, so an answer that comes at once cannot spin the main loop.
    static constexpr std::chrono::milliseconds RetryDelay{1000};

private:
    engine::Task<TapTapComplianceUserResult> resolveUser();
    engine::Task<TapTapComplianceCallbackResult> startCompliance(std::string userId);
    void onCompliance(int code, std::string message);
    /// Answers whether the result is a pass; throws on a service error.
    engine::Task<bool> handleResult(TapTapComplianceCallbackResult result);
    engine::Task<> syncAgeRange(int code);
    void registerCallback();

    TapTapComplianceUserMode userMode;
    FirstVerificationTip firstVerificationTip;
    std::optional<engine::TaskCompletionSource<TapTapComplianceCallbackResult>> startupCompletion;
    bool callbackRegistered = false;
    bool complianceSessionActive = false;
    bool released = false;
};
