#pragma once

#include "state/DailyRewards.h"
#include "ui/PopupCommonBase.h"

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextTypewriter.h"

#include <string>

namespace engine {
class SkeletonGraphic;
struct EventKey;
} // namespace engine

/// Reveals the daily ad reward: an egg that wobbles and cracks, dressed by the size of the reward, then the reward
/// line typed out. It grants nothing itself; the player closes it once the line stands.
class GacyaUI : public PopupCommonBase {
public:
    static constexpr const char* AnimationName = "抽蛋";

    /// The egg, whose skin is the size of the reward.
    engine::Handle<engine::SkeletonGraphic> gacyaAnimation;
    engine::Handle<engine::Label> rewardText;

    /// The skin for the larger of the two amounts.
    static std::string GetRewardSkinName(int amount);
    static std::string GetRewardSkinName(const DailyAdRewardResult& reward);
    static std::string GetRewardTextFormat(const std::string& skinName);
    static std::string GetRewardText(const DailyAdRewardResult& reward, const std::string& skinName);
    static std::string RewardSound(const std::string& skinName);

    /// Shows the popup and plays the reveal; completes when the popup may be closed.
    engine::Task<> ShowReward(DailyAdRewardResult reward);
    engine::Task<> PlayGacyaAnimationAsync(std::string skinName);
    const std::string& CurrentSkin() const { return skin; }
    /// An event whose text is "reward" is the crack, with the sound of the current skin; one with an audio file plays
    /// it, and any other text plays the effect of that name.
    void HandleGacyaAnimationEvent(const engine::EventKey& key);
    void PlayRewardSE();

    void Awake() override;

private:
    engine::Handle<engine::TextTypewriter> rewardTypewriter;
    std::string skin;
};
