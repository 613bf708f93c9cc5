#pragma once

#include "puzzle/ZuroRewards.h"
#include "ui/DynamicTextNumber.h"
#include "ui/QKCustomUI.h"

#include "engine/async/Task.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"

#include <functional>
#include <optional>

/// The reward panel: small pieces counting up toward the next piece, the box opening when one is earned. Shows
/// overlap; a new one ends the one before at once, and each awaited step checks that its show is still current.
class ZuroRewardPanelController : public QKCustomUI {
public:
    /// The reward box: it idles through every show and opens its lid when a piece is earned.
    engine::Handle<engine::SkeletonGraphic> rewardAnimation;
    engine::Handle<DynamicTextNumber> currentQuestionCount;
    engine::Handle<engine::Label> maxQuestionCount;
    engine::Handle<engine::RectTransform> uiRoot;

    struct ShowArgs {
        int startProgress = 0;
        int currentProgress = 0;
        int maxProgress = 8;
        bool playRewardAnimation = false;
        float showDuration = 1;
        float toastDuration = 0.5f;
        float hideDuration = 1;
    };

    /// Starts a show and returns at once.
    void Show(ShowArgs args, std::function<void()> onAnimationComplete = {});
    /// Starts a show and completes when it ends, or is ended by a later one.
    engine::Task<> ShowAndWait(ShowArgs args, std::function<void()> onAnimationComplete = {});
    /// Ends the running show at once; its callback runs now if it has not yet.
    void InterruptCurrentShow();
    /// Slides and fades the panel out, then switches it off unless a newer show has begun meanwhile.
    engine::Task<> Hide(float tweenDuration);

    /// Previews of the panel's shows, for looking at them by hand; each logs when its callback runs.
    void TestShowNoReward();
    void TestShowWithReward();
    void TestShowAndWaitNoReward();
    void TestShowAndWaitWithReward();
    void TestHide();

    int ShowVersion() const { return showVersion; }
    bool IsShowing() const { return isShowing; }

private:
    engine::Task<> startShow(ShowArgs args, std::function<void()> onAnimationComplete);
    engine::Task<> playInternal(ShowArgs args, int version);
    bool current(int version) const { return version == showVersion; }
    void killTweens();

    int showVersion = 0;
    bool isShowing = false;
    std::function<void()> pendingAnimationComplete;
    engine::Tween alphaTween;
    engine::Tween moveTween;
};

namespace Utils {

/// The reward panel, loaded on first use and kept for the run; null, with the error logged, without its asset.
engine::Task<ZuroRewardPanelController*> RewardPanel();
/// Shows a good question's progress on the reward panel and returns once the show has begun.
void ShowRewardProgressPanel(int startProgress, int currentProgress, int maxProgress, bool playRewardAnimation);
/// Grants `amount` small pieces at once (saving when asked) and shows them counting up; the pieces they make are
/// announced only when the count is over. Completes when the show ends.
engine::Task<> ShowRewardAnimation(int amount, float showDuration, float toastDuration, float hideDuration, bool save);
/// Shows small pieces that were granted already counting up, as `ShowRewardAnimation` does after its grant.
engine::Task<> ShowGrantedRewardAnimation(SmallPieceGrant grant, float showDuration, float toastDuration,
                                          float hideDuration);

} // namespace Utils
