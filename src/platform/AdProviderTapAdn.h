#pragma once

#include "platform/PlatformSdk.h"
#include "state/PlatformGateway.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

/// The ad network's registration of the game; settings, from the network's registration.
struct TapAdnRegistration {
    std::int64_t mediaId = 0;
    std::int64_t rewardSpaceId = 0;
    std::string mediaName;
    std::string mediaKey;

    /// From "tapAdMediaId", "tapAdRewardSpaceId", "tapAdMediaName" and "tapAdMediaKey".
    static TapAdnRegistration FromSettings();
};

/// Rewarded videos of the platform's ad network. The network starts a while after it is asked to, then preloads
/// a video. Each start, show and purge opens a new generation: answers of an older one change nothing.
class AdProviderTapAdn : public IAdProvider, public std::enable_shared_from_this<AdProviderTapAdn> {
public:
    static constexpr std::chrono::milliseconds InitDelay{2500};

    explicit AdProviderTapAdn(TapAdnRegistration registration) : registration(std::move(registration)) {}

    bool IsInitialized() const override { return initialized; }
    void InitAdSDK() override;
    void PreloadAd() override;
    void LoadRwardAd(bool) override {}
    void LoadInterstitial(bool) override {}
    void ShowAd(AdType type) override;
    AdStateType CheckAdReady(AdType type) override;
    bool IsFinished() override { return finished; }
    bool HasReward() override { return rewarded; }
    std::string GetError(AdType type) override;
    /// Ends everything for good: nothing starts again.
    void Purge() override;

private:
    class RewardAutoListener;
    engine::Task<> initializeLater(int request);
    bool stale(int request) const { return disposed || generation != request; }
    void recordFailure(std::string message);

    TapAdnRegistration registration;
    bool initRequested = false;
    bool initializing = false;
    bool initialized = false;
    bool disposed = false;
    bool showing = false;
    bool finished = true;
    bool rewarded = false;
    std::string error;
    int generation = 0;
};
