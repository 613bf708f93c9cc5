#include "puzzle/ZuroRewardPanelController.h"

#include "puzzle/ZuroPanels.h"
#include "puzzle/ZuroRewards.h"
#include "state/GlobalData.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"

using namespace std::chrono_literals;

VRELLIN_COMPONENT(ZuroRewardPanelController) {
    VRELLIN_INHERIT(QKCustomUI);
    VRELLIN_FIELD(rewardAnimation);
    VRELLIN_FIELD(currentQuestionCount);
    VRELLIN_FIELD(maxQuestionCount);
    VRELLIN_FIELD(uiRoot);
}

namespace {

engine::Seconds Secs(float seconds) {
    return engine::Seconds(seconds);
}

} // namespace

void ZuroRewardPanelController::Show(ShowArgs args, std::function<void()> onAnimationComplete) {
    startShow(args, std::move(onAnimationComplete)).Forget();
}

engine::Task<> ZuroRewardPanelController::ShowAndWait(ShowArgs args, std::function<void()> onAnimationComplete) {
    co_await startShow(args, std::move(onAnimationComplete));
}

engine::Task<> ZuroRewardPanelController::startShow(ShowArgs args, std::function<void()> onAnimationComplete) {
    InterruptCurrentShow();
    const int version = ++showVersion;
    isShowing = true;
    pendingAnimationComplete = std::move(onAnimationComplete);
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
    auto callback = std::exchange(pendingAnimationComplete, {});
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
    if (rewardAnimation)
        rewardAnimation->SetActive(false);
    auto& group = Group();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    GetGameObject().SetActive(true);
    killTweens();
    const float height = uiRoot ? uiRoot->Size().y : 0;
    if (uiRoot) {
        uiRoot->localPosition = {0, -height};
        moveTween = engine::Tweens::Move(*uiRoot, {0, 0}, Secs(args.showDuration)).SetEase(engine::Ease::InOutSine);
    }
    alphaTween = engine::Tweens::To(group, &engine::CanvasGroup::alpha, 1.0f, Secs(args.showDuration))
                     .SetEase(engine::Ease::InOutSine);
    co_await alphaTween;
    if (!current(version))
        co_return;
    const std::vector<RewardBarRun> runs = RewardBarRuns(args.startProgress, args.currentProgress, args.maxProgress);
    if (currentQuestionCount)
        co_await currentQuestionCount->UpdateValue(runs.front().to, 1.0f, args.showDuration, "di3");
    if (!current(version))
        co_return;
    if (args.playRewardAnimation && rewardAnimation)
        ShowAnimatedMark(*rewardAnimation, true);
    co_await engine::Delay(1000ms);
    if (!current(version))
        co_return;
    if (auto callback = std::exchange(pendingAnimationComplete, {}))
        callback();
    // What a full bar leaves over starts the next piece from an empty bar.
    if (runs.size() > 1 && currentQuestionCount) {
        currentQuestionCount->SilentSet(runs.back().from);
        co_await currentQuestionCount->UpdateValue(runs.back().to, 1.0f, args.showDuration, "di3");
        if (!current(version))
            co_return;
    }
    co_await engine::Delay(Secs(args.playRewardAnimation ? 4.0f : args.toastDuration));
    if (!current(version))
        co_return;
    co_await Hide(args.hideDuration);
}

engine::Task<> ZuroRewardPanelController::Hide(float tweenDuration) {
    if (!GetGameObject().ActiveSelf())
        co_return;
    const int version = showVersion;
    auto& group = Group();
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
    GlobalData& record = *GlobalData::Instance();
    const SmallPieceGrant grant = GrantSmallPieces(record, amount);
    if (save)
        GlobalData::Save(false);
    ZuroRewardPanelController* panel = co_await RewardPanel();
    if (!panel)
        throw std::runtime_error("ShowRewardAnimation: no reward panel 'RewardUI'");
    std::weak_ptr<GlobalData> granted = GlobalData::SharedInstance();
    co_await panel->ShowAndWait({grant.startProgress, grant.currentProgress, GoodQuestionRewardManager::TargetCount,
                                 grant.playRewardAnimation, showDuration, toastDuration, hideDuration},
                                [granted, pieces = grant.pieces] {
                                    if (auto record = granted.lock(); record && pieces > 0)
                                        record->piece.ForceNotify();
                                });
}

} // namespace Utils
