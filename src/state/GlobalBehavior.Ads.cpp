/*
 * Runs the dialogs that wait on something outside the game: a reward ad, a trusted clock, a backup
 * to restore. The two waits that can drag on, for an ad and for the clock, race the work against a
 * cancellable popup, and the end of either one cancels the other. Ad results travel as strings:
 * ShowRewardAd reports how the ad went, ShowResAddAd grants the reward only on "Done" and passes
 * other results up to ShowResAddSta and ShowInsufficientResourceUI. Without dialogs, ads end as
 * "Failed" and SyncTime returns at once.
 */
#include "state/GlobalBehavior.h"
#include "engine/Errors.h"
#include "engine/scene/GameObject.h"
#include "state/GlobalData.h"
#include "state/InventoryGrowthService.h"
#include "state/PlatformTimeManager.h"
#include "state/StateUtils.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"

#include <memory>

namespace {

/// What the two racing halves of an ad wait share.
struct AdWait {
    // Held through shared_ptr, so the half that loses the race can still finish on valid data
    // after the other has returned.
    std::shared_ptr<IAdProvider> provider;
    std::string popupAnswer;
};

engine::Task<> waitingPopup(IGameDialogs* dialogs, std::shared_ptr<AdWait> wait, engine::CancellationToken token) {
    wait->popupAnswer = co_await dialogs->ShowWaiting(UIStrings::广告加载, UIStrings::请稍后, true, token, 3, 15);
}

// Ends when the ad is loaded or when the provider has an error, without saying which; ShowRewardAd
// asks GetError afterwards to tell them apart.
engine::Task<> readinessPoll(std::shared_ptr<AdWait> wait, engine::CancellationToken token) {
    while (wait->provider->CheckAdReady(AdType::Reward) != AdStateType::Loaded) {
        if (!wait->provider->GetError(AdType::Reward).empty())
            co_return;
        // The 200 ms pause limits the check to about five times a second, and the token lets a
        // closed popup end the wait.
        co_await engine::Delay(std::chrono::milliseconds(200), token);
    }
}

} // namespace

// Shows the reason and waits for the answer. The second button, which answers "No", means feedback
// here and opens the community page if an address is set.
engine::Task<> GlobalBehavior::reportAdFailure(std::string text) {
    if (!dialogs)
        co_return;
    const std::string answer =
        co_await dialogs->ShowConfirm(text, UIStrings::请注意, UIStrings::确认, UIStrings::反馈, false, false);
    if (answer == "No" && !communityPageUrl.empty())
        dialogs->OpenUrl(communityPageUrl);
}

// Returns "Done" only when the ad ended with a reward, "Cancel" when the waiting popup ended first
// with no provider error, and "Failed" otherwise.
engine::Task<std::string> GlobalBehavior::ShowRewardAd(RewardAdPurpose) {
    IPlatformGateway* gateway = IPlatformGateway::Current();
    auto wait = std::make_shared<AdWait>();
    wait->provider = gateway ? gateway->GetAdProvider() : nullptr;
    if (!wait->provider || !dialogs)
        co_return "Failed";
    // The first request may come before the SDK is up. It starts the SDK, asks the player to try
    // again later and ends as "Failed" instead of waiting.
    if (!wait->provider->IsInitialized()) {
        wait->provider->InitAdSDK();
        co_await dialogs->ShowConfirm(UIStrings::广告加载稍后重试, UIStrings::提示, UIStrings::确认, "", false, true);
        co_return "Failed";
    }

    // Index 0 is the popup and index 1 the poll. Cancelling the source right after the race closes
    // the popup once the ad is ready, or stops the poll once the popup is gone.
    engine::CancellationTokenSource source;
    const std::size_t first =
        co_await engine::WhenAny(waitingPopup(dialogs, wait, source.Token()), readinessPoll(wait, source.Token()));
    source.Cancel();
    const std::string error = wait->provider->GetError(AdType::Reward);
    // An error outranks a closed popup: first == 0 with an error text still goes to the failure
    // report below, and only a popup that ended with no error counts as "Cancel".
    if (first == 0 && error.empty())
        co_return "Cancel";
    if (!error.empty()) {
        co_await reportAdFailure(UIStrings::Format(UIStrings::广告失败原因, error));
        co_return "Failed";
    }

    // Music is muted just before the ad and restored once IsFinished holds, ahead of the reward
    // check, so an ad without a reward brings the music back too.
    if (muteMusic)
        muteMusic(true);
    wait->provider->ShowAd(AdType::Reward);
    co_await engine::WaitUntil([wait] { return wait->provider->IsFinished(); });
    if (muteMusic)
        muteMusic(false);
    // A finished ad is not yet an earned one: without a reward the player is told so, and neither
    // the watch record nor the session values below change.
    if (!wait->provider->HasReward()) {
        co_await reportAdFailure(UIStrings::无奖励);
        co_return "Failed";
    }
    if (GlobalData* record = GlobalData::Instance())
        record->RecordRewardAdWatchWithDailyFirstBonus();
    TmpData& tmp = TmpData::Instance();
    tmp.HasWatchedRewardAdThisSession = true;
    // Stamps the time and zeroes the stage count, so both interstitial values start over from this
    // reward ad.
    tmp.LastInterstitialAdTime = static_cast<float>(engine::Time::RealNow().count());
    tmp.InterstitialAdStageClearCount = 0;
    co_return "Done";
}

// Grants exactly once, after "Done", or at once in VenueDebugMode, where neither question nor ad
// appears. "No" means the player declined the offer; "Cancel" and "Failed" come unchanged from
// ShowRewardAd.
engine::Task<std::string> Utils::ShowResAddAd(int requiredAmount, int staReward, int pieceReward, int smallPieceReward,
                                              RewardAdPurpose purpose, bool save, bool confirm) {
    if (TmpData::Instance().VenueDebugMode) {
        GrantAdRewards(staReward, pieceReward, smallPieceReward, save);
        co_return "Done";
    }
    GlobalBehavior* root = GlobalBehavior::Instance();
    if (!root || !root->dialogs)
        co_return "Failed";
    // requiredAmount only picks the wording: 5 gives the text about missing stamina, 0 the general
    // one. The size of the reward does not depend on it.
    if (confirm) {
        const std::string rewards = BuildAdRewardDesc(staReward, pieceReward, smallPieceReward);
        const std::string text = UIStrings::Format(
            requiredAmount > 0 ? UIStrings::体力不足观看广告获得 : UIStrings::观看广告获得奖励, rewards);
        const std::string answer = co_await root->dialogs->ShowConfirm(text, UIStrings::请确认, UIStrings::浏览广告,
                                                                       UIStrings::返回, false, false);
        if (answer == "No")
            co_return "No";
    }
    const std::string result = co_await root->ShowRewardAd(purpose);
    if (result != "Done")
        co_return result;
    GrantAdRewards(staReward, pieceReward, smallPieceReward, save);
    co_return "Done";
}

// Offers 16 stamina, no pieces, and small pieces at the growth service's current rate, or at the
// base rate when that service does not exist.
engine::Task<std::string> Utils::ShowResAddSta(int requiredAmount, bool save) {
    InventoryGrowthService* growth = InventoryGrowthService::Instance();
    const int smallPieces =
        growth ? growth->GetCurrentAdSmallPieceReward() : InventoryGrowthService::BaseAdSmallPieceReward;
    co_return co_await ShowResAddAd(requiredAmount, 16, 0, smallPieces, RewardAdPurpose::StaminaRefill, save, true);
}

// Only stamina can be refilled by an ad. Other resources get a notice, if dialogs exist, and the
// result "No", so a caller reads it as nothing gained.
engine::Task<std::string> Utils::ShowInsufficientResourceUI(ResTokenType res, int requiredAmount) {
    if (res == ResTokenType::Stam)
        co_return co_await ShowResAddSta(requiredAmount, true);
    GlobalBehavior* root = GlobalBehavior::Instance();
    if (root && root->dialogs)
        co_await root->dialogs->ShowNotify(res == ResTokenType::Piece ? UIStrings::叶子不足 : UIStrings::资源不足,
                                           UIStrings::请注意);
    co_return "No";
}

// An empty confirmMessage skips the question, and empty title or button texts fall back to the
// standard ones. True means the backup was loaded and the change to the title has been started,
// not that the title is already on screen.
engine::Task<bool> GlobalBehavior::TryRestoreGlobalBackupAndEnterTitleAsync(std::string confirmMessage,
                                                                            std::string confirmTitle,
                                                                            std::string confirmYes,
                                                                            std::string confirmNo) {
    if (!confirmMessage.empty()) {
        if (!dialogs)
            co_return false;
        const std::string answer =
            co_await dialogs->ShowConfirm(confirmMessage, confirmTitle.empty() ? UIStrings::请确认 : confirmTitle,
                                          confirmYes.empty() ? UIStrings::确认 : confirmYes,
                                          confirmNo.empty() ? UIStrings::取消 : confirmNo, false, false);
        // Only an explicit "Yes" goes on, since loading the backup comes next.
        if (answer != "Yes")
            co_return false;
    }
    const GlobalSaveOperationResult result = co_await GlobalData::LoadGlobalBakAsync();
    if (result.Success()) {
        LoadSceneAndRunScenario("Title", SceneLoadMode::PressStart, "loading:2.5;no_fadein");
        co_return true;
    }
    if (dialogs)
        co_await dialogs->ShowNotify(result.Message, UIStrings::请注意);
    co_return false;
}

namespace {

struct SyncRace {
    // Stays false until the sync has delivered its result, so a sync cut short by the popup reads
    // as not synced.
    bool synced = false;
};

engine::Task<> trustedSync(PlatformTimeManager* clock, std::shared_ptr<SyncRace> race,
                           engine::CancellationToken token) {
    race->synced = co_await clock->TrySyncTrustedTimeIfValid(token);
}

engine::Task<> syncPopup(IGameDialogs* dialogs, engine::CancellationToken token) {
    co_await dialogs->ShowWaiting(UIStrings::网络时间同步中, UIStrings::提示, true, token, 3, 10);
}

} // namespace

// Repeats until the time is trusted or the player chooses to continue without it. Each round needs
// its own source and race, because the previous source is already cancelled.
engine::Task<> GlobalBehavior::SyncTime() {
    IPlatformGateway* gateway = IPlatformGateway::Current();
    PlatformTimeManager* clock = gateway ? gateway->GetTimeManager() : nullptr;
    if (!clock || !dialogs)
        co_return;
    for (;;) {
        engine::CancellationTokenSource source;
        auto race = std::make_shared<SyncRace>();
        const std::size_t first =
            co_await engine::WhenAny(trustedSync(clock, race, source.Token()), syncPopup(dialogs, source.Token()));
        source.Cancel();
        // The clock is asked as well, because it may hold trusted time even when the popup ended
        // first or the sync reported false. The daily refresh runs only on this path.
        if ((first == 0 && race->synced) || clock->HasTrustedTime()) {
            if (GlobalData* record = GlobalData::Instance())
                record->ApplyDailyRefreshIfNeeded();
            co_return;
        }
        const std::string answer = co_await dialogs->ShowConfirm(UIStrings::时间同步失败, UIStrings::请确认带感叹号,
                                                                 UIStrings::重试, UIStrings::继续, false, false);
        // "No" is the continue button: it leaves without trusted time, while another answer starts
        // a new round.
        if (answer == "No")
            co_return;
    }
}
