/*
 * Plays a show on the reward panel as one coroutine: slide and fade in, count up, open the box if
 * a reward is due, run the callback, wait, hide. Each show takes a new showVersion, and after a
 * wait the coroutine stops if that number has moved on, since a later show then owns the shared
 * tweens, labels and callback. In Utils, ShowRewardAnimation changes the record before the panel
 * appears and leaves the announcement of new pieces to the callback, so the counters change after
 * the count-up.
 */
#include "puzzle/ZuroRewardPanelController.h"

#include "puzzle/ZuroPanels.h"
#include "puzzle/ZuroRewards.h"
#include "state/GlobalData.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"

using namespace std::chrono_literals;

VRELLIN_COMPONENT(ZuroRewardPanelController) {
    VRELLIN_INHERIT(QKCustomUI);
    VRELLIN_FIELD(rewardAnimation);
    VRELLIN_FIELD(currentQuestionCount);
    VRELLIN_FIELD(maxQuestionCount);
    VRELLIN_FIELD(uiRoot);
    VRELLIN_METHOD(TestShowNoReward);
    VRELLIN_METHOD(TestShowWithReward);
    VRELLIN_METHOD(TestShowAndWaitNoReward);
    VRELLIN_METHOD(TestShowAndWaitWithReward);
    VRELLIN_METHOD(TestHide);
}

namespace {

engine::Seconds Secs(float seconds) {
    return engine::Seconds(seconds);
}

constexpr std::string_view IdleAnimation = "待机";
constexpr std::string_view LidAnimation = "开盖";

void LogCallback(bool withReward) {
    engine::Log::Info("{}", withReward ? "有奖励回调 - 添加piece" : "无奖励回调");
}

} // namespace

void ZuroRewardPanelController::Show(ShowArgs args, std::function<void()> onAnimationComplete) {
    startShow(args, std::move(onAnimationComplete)).Forget();
}

engine::Task<> ZuroRewardPanelController::ShowAndWait(ShowArgs args, std::function<void()> onAnimationComplete) {
    co_await startShow(args, std::move(onAnimationComplete));
}

engine::Task<> ZuroRewardPanelController::startShow(ShowArgs args, std::function<void()> onAnimationComplete) {
    // The earlier show has to end before the callback is replaced, or its own callback would be
    // overwritten without having run.
    InterruptCurrentShow();
    const int version = ++showVersion;
    isShowing = true;
    pendingAnimationComplete = std::move(onAnimationComplete);
    // Clears the state however the coroutine ends, by return or by exception. A replaced show
    // fails the version test, so it cannot wipe the callback or the flag of its successor.
    struct Finish {
        ZuroRewardPanelController& panel;
        int version;
        ~Finish() {
            if (panel.current(version)) {
                panel.pendingAnimationComplete = {};
                panel.isShowing = false;
            }
        }
    } finish{*this, version};
    co_await playInternal(args, version);
}

void ZuroRewardPanelController::killTweens() {
    alphaTween.Kill();
    moveTween.Kill();
}

void ZuroRewardPanelController::InterruptCurrentShow() {
    if (!isShowing)
        return;
    // Moved out of the member before it runs, so it cannot run a second time.
    auto callback = std::exchange(pendingAnimationComplete, {});
    // The old coroutine sees the changed number at its next check and returns without touching the
    // panel.
    ++showVersion;
    if (callback)
        callback();
    killTweens();
    if (currentQuestionCount)
        currentQuestionCount->StopTweens();
    Group().alpha = 0;
    GetGameObject().SetActive(false);
}

engine::Task<> ZuroRewardPanelController::playInternal(ShowArgs args, int version) {
    if (currentQuestionCount)
        currentQuestionCount->SilentSet(args.startProgress);
    if (maxQuestionCount)
        maxQuestionCount->SetText(std::to_string(args.maxProgress));
    auto& group = Group();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    GetGameObject().SetActive(true);
    killTweens();
    const float height = uiRoot ? uiRoot->Size().y : 0;
    if (uiRoot) {
        // The panel starts its own height below its resting place: 600 units tall, it slides from
        // -600 to 0.
        uiRoot->localPosition = {0, -height};
        moveTween = engine::Tweens::Move(*uiRoot, {0, 0}, Secs(args.showDuration)).SetEase(engine::Ease::InOutSine);
    }
    alphaTween = engine::Tweens::To(group, &engine::CanvasGroup::alpha, 1.0f, Secs(args.showDuration))
                     .SetEase(engine::Ease::InOutSine);
    engine::SkeletonGraphic* box = rewardAnimation && rewardAnimation->HasSkeleton() ? rewardAnimation.Get() : nullptr;
    if (box) {
        // The last show may have left the lid open, so the pose and tracks are reset before the
        // idle loop starts.
        box->GetSkeleton().SetToSetupPose();
        box->State().ClearTracks();
        box->State().SetAnimation(0, IdleAnimation, true);
    }
    // The slide has the same duration and ease, so waiting for the fade covers both.
    co_await alphaTween;
    if (!current(version))
        co_return;
    // A grant of several pieces counts on past the box's eight, so the player sees all it brought.
    if (currentQuestionCount)
        co_await currentQuestionCount->UpdateValue(args.currentProgress, 1.0f, args.showDuration, "di3");
    if (!current(version))
        co_return;
    if (args.playRewardAnimation && box)
        box->State().SetAnimation(0, LidAnimation, false);
    co_await engine::Delay(1000ms);
    if (!current(version))
        co_return;
    // Emptying the member marks the callback as run, so an interruption during the remaining wait
    // does not repeat it.
    if (auto callback = std::exchange(pendingAnimationComplete, {}))
        callback();
    // With a reward the panel stays 4 more seconds and toastDuration is ignored, which makes five
    // in all after the lid begins to open.
    co_await engine::Delay(Secs(args.playRewardAnimation ? 4.0f : args.toastDuration));
    if (!current(version))
        co_return;
    co_await Hide(args.hideDuration);
}

void ZuroRewardPanelController::TestShowNoReward() {
    startShow({0, 3, 5, false, 2, 2, 2}, [] { LogCallback(false); }).Forget();
}

void ZuroRewardPanelController::TestShowWithReward() {
    startShow({3, 5, 5, true, 2, 2, 2}, [] { LogCallback(true); }).Forget();
}

void ZuroRewardPanelController::TestShowAndWaitNoReward() {
    ShowAndWait({0, 3, 6, false, 1, 0.5f, 1}, [] { LogCallback(false); }).Forget();
}

void ZuroRewardPanelController::TestShowAndWaitWithReward() {
    ShowAndWait({3, 6, 6, true, 1, 0.5f, 1}, [] { LogCallback(true); }).Forget();
}

void ZuroRewardPanelController::TestHide() {
    Hide(0.5f).Forget();
}

engine::Task<> ZuroRewardPanelController::Hide(float tweenDuration) {
    if (!GetGameObject().ActiveSelf())
        co_return;
    // Hide takes no version of its own; it remembers the present one to notice a show that starts
    // during the fade.
    const int version = showVersion;
    auto& group = Group();
    // A zero or negative duration skips the tween, and the panel is switched off without a wait.
    if (tweenDuration <= 0) {
        group.alpha = 0;
    } else {
        killTweens();
        const float height = uiRoot ? uiRoot->Size().y : 0;
        if (uiRoot)
            moveTween =
                engine::Tweens::Move(*uiRoot, {0, -height}, Secs(tweenDuration)).SetEase(engine::Ease::InOutSine);
        alphaTween = engine::Tweens::To(group, &engine::CanvasGroup::alpha, 0.0f, Secs(tweenDuration))
                         .SetEase(engine::Ease::InOutSine);
        co_await alphaTween;
    }
    // A show that began during the fade owns the panel now.
    if (current(version))
        GetGameObject().SetActive(false);
}

namespace Utils {

engine::Task<ZuroRewardPanelController*> RewardPanel() {
    return GetOrLoadPanel<ZuroRewardPanelController>("RewardUI", false);
}

namespace {

engine::Task<> showProgress(ZuroRewardPanelController::ShowArgs args) {
    if (auto* panel = co_await RewardPanel())
        panel->Show(args);
}

} // namespace

void ShowRewardProgressPanel(int startProgress, int currentProgress, int maxProgress, bool playRewardAnimation) {
    showProgress({startProgress, currentProgress, maxProgress, playRewardAnimation, 2, 2, 2}).Forget();
}

engine::Task<> ShowRewardAnimation(int amount, float showDuration, float toastDuration, float hideDuration, bool save) {
    const SmallPieceGrant grant = GrantSmallPieces(*GlobalData::Instance(), amount);
    // The save follows the grant and precedes the wait for the panel, so it holds the new count
    // even if the panel fails to load.
    if (save)
        GlobalData::Save(false);
    co_await ShowGrantedRewardAnimation(grant, showDuration, toastDuration, hideDuration);
}

engine::Task<> ShowGrantedRewardAnimation(SmallPieceGrant grant, float showDuration, float toastDuration,
                                          float hideDuration) {
    ZuroRewardPanelController* panel = co_await RewardPanel();
    // Held weakly because the callback runs much later: if the record is gone by then, there is
    // nothing to notify.
    std::weak_ptr<GlobalData> granted = GlobalData::SharedInstance();
    if (!panel) {
        // The counters must still show what was granted.
        if (auto record = granted.lock(); record && grant.pieces > 0)
            record->piece.ForceNotify();
        throw std::runtime_error("ShowRewardAnimation: no reward panel 'RewardUI'");
    }
    // The target stays fixed while currentProgress may pass it: with a target of 8, 5 small pieces
    // on a counter of 6 count from 6 to 11.
    co_await panel->ShowAndWait({grant.startProgress, grant.currentProgress, GoodQuestionRewardManager::TargetCount,
                                 grant.playRewardAnimation, showDuration, toastDuration, hideDuration},
                                [granted, pieces = grant.pieces] {
                                    // GrantSmallPieces added the pieces silently, so this is what
                                    // tells the listeners. An interrupted show runs it too.
                                    if (auto record = granted.lock(); record && pieces > 0)
                                        record->piece.ForceNotify();
                                });
}

} // namespace Utils
