/*
 * Runs rewarded videos through the TapTap SDK and turns its callbacks into flags that the game
 * polls. InitAdSDK waits, starts the network and, on success, preloads; ShowAd then hands the
 * network a listener that sets the finished and rewarded flags. Callbacks hold the provider weakly
 * and carry the generation they were made for, so late ones fall away. The provider must be owned
 * by a shared_ptr, since without one those weak references are empty and neither the start nor a
 * show gets anywhere.
 */
#include "platform/AdProviderTapAdn.h"

#include "engine/Log.h"
#include "engine/async/Waits.h"
#include "engine/io/Settings.h"
#include "platform/TapTapSdkRuntime.h"

#include <chrono>

TapAdnRegistration TapAdnRegistration::FromSettings() {
    const auto& settings = engine::Settings::Instance();
    TapAdnRegistration registration;
    // An id missing from the settings becomes 0.
    registration.mediaId = static_cast<std::int64_t>(settings.GetNumber("tapAdMediaId").value_or(0));
    registration.rewardSpaceId = static_cast<std::int64_t>(settings.GetNumber("tapAdRewardSpaceId").value_or(0));
    registration.mediaName = settings.GetString("tapAdMediaName", "");
    registration.mediaKey = settings.GetString("tapAdMediaKey", "");
    return registration;
}

/// Hears one show; once a newer show, a close or a purge has come, it hears nothing.
class AdProviderTapAdn::RewardAutoListener : public IRewardVideoListener {
public:
    // The weak reference keeps a listener held by the network from prolonging the provider's life.
    RewardAutoListener(std::weak_ptr<AdProviderTapAdn> owner, int request)
        : owner(std::move(owner)), request(request) {}

    // A failure ends the show without a reward, even when a verification had already granted one.
    void OnError(std::string failure) override {
        if (auto* provider = current()) {
            provider->showing = false;
            provider->finished = true;
            provider->rewarded = false;
            provider->recordFailure(std::move(failure));
        }
    }
    void OnAdShow() override {
        if (current())
            engine::Log::Info("[TapAdn] 激励广告已展示，request={}", request);
    }
    void OnAdClose() override {
        if (auto* provider = current()) {
            provider->showing = false;
            provider->finished = true;
            engine::Log::Info("[TapAdn] 激励广告已关闭，request={}, rewarded={}", request, provider->rewarded);
        }
    }
    // Only records the verdict; the show goes on until the close. Since a close mutes the
    // listener, a verification counts only when it comes before it. A refusal with code 7 and
    // message "late" leaves the error "7: late".
    void OnRewardVerify(bool verified, int code, std::string message) override {
        auto* provider = current();
        if (!provider)
            return;
        engine::Log::Info("[TapAdn] 激励广告奖励验证，request={}, verified={}, code={}", request, verified, code);
        if (verified)
            provider->rewarded = true;
        else
            provider->error = std::to_string(code) + ": " + message;
    }
    void OnAdClick() override {}

private:
    // The provider, if this listener's show is still the running one, otherwise null. The showing
    // flag is tested besides the generation because a close or an error ends a show without
    // opening a new generation.
    AdProviderTapAdn* current() const {
        auto provider = owner.lock();
        if (!provider || provider->disposed || !provider->showing || provider->generation != request)
            return nullptr;
        return provider.get();
    }

    std::weak_ptr<AdProviderTapAdn> owner;
    int request;
};

void AdProviderTapAdn::recordFailure(std::string message) {
    error = std::move(message);
    engine::Log::Warning("[TapAdn] {}", error);
}

// Does nothing while a start is pending or has succeeded. A failed start clears the pending flag,
// so calling again makes another attempt.
void AdProviderTapAdn::InitAdSDK() {
    if (disposed || initialized || initializing)
        return;
    error.clear();
    initRequested = true;
    initializing = true;
    initializeLater(++generation).Forget();
}

engine::Task<> AdProviderTapAdn::initializeLater(int request) {
    // Taken before the wait, so the sleeping coroutine does not keep the provider alive. After it,
    // the lock must be tested before stale(), which reads members; from there on the local pointer
    // holds the provider to the end.
    std::weak_ptr<AdProviderTapAdn> weak = weak_from_this();
    engine::Log::Info("[TapAdn] 等待启动初始化，request={}, delayMs={}", request, InitDelay.count());
    co_await engine::DelayRealtime(InitDelay);
    auto self = weak.lock();
    if (!self || stale(request))
        co_return;
    const auto startedAt = std::chrono::steady_clock::now();
    // Start can fail in two ways, by throwing or through its failure callback, and both clear the
    // pending flag and record the message. Shows are refused until the network is up, so only a
    // purge can make a pending start stale.
    try {
        AdNetworkConfig config{registration.mediaId, registration.mediaName, registration.mediaKey, false, false};
#ifndef NDEBUG
        config.debugLog = true;
#endif
        engine::Log::Info("[TapAdn] 开始初始化，request={}, timeoutMs={}", request, "default");
        TapTapSdkRuntime::Sdk().Ads().Start(
            config,
            [weak, request, startedAt] {
                auto provider = weak.lock();
                if (!provider || provider->stale(request))
                    return;
                provider->initializing = false;
                // Set before the preload, which returns at once while the provider is not
                // initialized.
                provider->initialized = true;
                provider->error.clear();
                const auto elapsed =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startedAt);
                engine::Log::Info("[TapAdn] 初始化成功，request={}, elapsedMs={:.0f}，开始预加载激励广告", request,
                                  elapsed.count());
                provider->PreloadAd();
            },
            [weak, request](std::string failure) {
                auto provider = weak.lock();
                if (!provider || provider->stale(request))
                    return;
                provider->initializing = false;
                provider->recordFailure(std::move(failure));
            });
    } catch (const std::exception& failure) {
        if (!stale(request)) {
            initializing = false;
            recordFailure(failure.what());
        }
    }
}

void AdProviderTapAdn::PreloadAd() {
    if (disposed || !initialized || showing)
        return;
    TapTapSdkRuntime::Sdk().Ads().Preload(registration.rewardSpaceId);
}

// Loaded means that the network has started and no video is showing; the outcome of the preload is
// not consulted. Such an answer also clears the last error, so read GetError before asking again.
AdStateType AdProviderTapAdn::CheckAdReady(AdType type) {
    if (type != AdType::Reward || disposed || !initRequested || showing)
        return AdStateType::NotLoaded;
    if (!initialized)
        return initializing ? AdStateType::Loading : AdStateType::NotLoaded;
    error.clear();
    return AdStateType::Loaded;
}

// Callers watch IsFinished and then read HasReward. A call during a show returns before the flags
// are reset, leaving the running show its result.
void AdProviderTapAdn::ShowAd(AdType type) {
    if (showing)
        return;
    finished = false;
    rewarded = false;
    if (type != AdType::Reward || CheckAdReady(AdType::Reward) != AdStateType::Loaded) {
        // A refused show counts as finished without a reward, so a caller waiting for the end is
        // not left hanging.
        finished = true;
        return;
    }
    const int request = ++generation;
    // Set before the network is called, because the listener ignores whatever arrives while
    // nothing is showing, even a callback made inside the call.
    showing = true;
    engine::Log::Info("[TapAdn] 请求展示激励广告，request={}", request);
    try {
        TapTapSdkRuntime::Sdk().Ads().ShowRewardVideo(registration.rewardSpaceId,
                                                      std::make_shared<RewardAutoListener>(weak_from_this(), request));
    } catch (const std::exception& failure) {
        // Ends the show as OnError would; with the flag down, the listener is mute even if the
        // network kept it.
        showing = false;
        finished = true;
        rewarded = false;
        recordFailure(failure.what());
    }
}

std::string AdProviderTapAdn::GetError(AdType type) {
    if (type != AdType::Reward)
        return "Tap 聚合未启用该广告类型";
    return error;
}

// The new generation and the disposed flag, which nothing clears, silence pending starts and
// shows. A show cut short reads as finished without a reward, which releases a caller waiting for
// it.
void AdProviderTapAdn::Purge() {
    ++generation;
    initializing = false;
    initialized = false;
    showing = false;
    disposed = true;
    finished = true;
    rewarded = false;
}
