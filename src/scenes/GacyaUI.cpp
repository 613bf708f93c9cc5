/*
 * Reveals a daily ad reward as an egg animation followed by a line of text. ShowReward derives a
 * skin name from the reward amounts, and that name selects the egg's look, the text format and the
 * reward sound. Sounds during the animation come from its events, and cancelling stays blocked
 * until the text has been up for a moment.
 */
#include "scenes/GacyaUI.h"

#include "state/UIStrings.h"
#include "ui/SkeletalAnimation.h"
#include "ui/SoundCue.h"

#include "novel/audio/AudioManager.h"
#include "novel/services/ServiceContainer.h"

#include "engine/Format.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

VRELLIN_COMPONENT(GacyaUI) {
    VRELLIN_INHERIT(PopupCommonBase);
    VRELLIN_FIELD(gacyaAnimation);
    VRELLIN_FIELD(rewardText);
}

// The tiers are 彩虹蛋 from 20, 金蛋 for 14 to 19, 银蛋 for 9 to 13 and 茶叶蛋 below 9. The order of the
// tests matters, since 20 also exceeds 13.
std::string GacyaUI::GetRewardSkinName(int amount) {
    if (amount >= 20)
        return "彩虹蛋";
    if (amount > 13)
        return "金蛋";
    if (amount < 9)
        return "茶叶蛋";
    return "银蛋";
}

std::string GacyaUI::GetRewardSkinName(const DailyAdRewardResult& reward) {
    // The larger amount decides, not the sum: 5 and 14 give 14, hence 金蛋, while 8 and 8 stay at
    // 茶叶蛋.
    return GetRewardSkinName(std::max(reward.StamAmount, reward.SmallPieceAmount));
}

std::string GacyaUI::GetRewardTextFormat(const std::string& skinName) {
    if (skinName == "彩虹蛋")
        return UIStrings::扭蛋彩虹蛋奖励;
    if (skinName == "金蛋")
        return UIStrings::扭蛋金蛋奖励;
    if (skinName == "银蛋")
        return UIStrings::扭蛋银蛋奖励;
    // Unknown names also end here with the 茶叶蛋 text, while RewardSound sends them to the 彩虹蛋
    // sound. A new skin name needs a case in both.
    return UIStrings::扭蛋茶叶蛋奖励;
}

std::string GacyaUI::GetRewardText(const DailyAdRewardResult& reward, const std::string& skinName) {
    return engine::Format(GetRewardTextFormat(skinName), reward.StamAmount, reward.SmallPieceAmount);
}

std::string GacyaUI::RewardSound(const std::string& skinName) {
    if (skinName == "茶叶蛋")
        return "reward2";
    if (skinName == "银蛋")
        return "reward3";
    if (skinName == "金蛋")
        return "reward1";
    return "reward4";
}

void GacyaUI::Awake() {
    PopupCommonBase::Awake();
    if (rewardText)
        rewardTypewriter = rewardText->GetGameObject().GetComponent<engine::TextTypewriter>();
}

engine::Task<> GacyaUI::ShowReward(DailyAdRewardResult reward) {
    SetInteractResult(std::nullopt);
    // Blocked before the popup shows, so it cannot be cancelled while the egg is still playing;
    // the last line of this method lifts the block.
    allowCancel->SetValue(false);
    if (rewardText)
        rewardText->GetGameObject().SetActive(false);
    if (gacyaAnimation)
        gacyaAnimation->GetGameObject().SetActive(true);
    Show();
    const std::string chosen = GetRewardSkinName(reward);
    co_await PlayGacyaAnimationAsync(chosen);
    if (gacyaAnimation)
        gacyaAnimation->GetGameObject().SetActive(false);
    if (rewardText) {
        rewardText->GetGameObject().SetActive(true);
        // The typewriter is optional; without one the whole line appears at once.
        if (rewardTypewriter)
            rewardTypewriter->ShowText(GetRewardText(reward, chosen));
        else
            rewardText->SetText(GetRewardText(reward, chosen));
    }
    SoundCue::Play("good2");
    // Real time: a game running fast must still leave the line in view before it can be closed.
    co_await engine::DelayRealtime(500ms);
    allowCancel->SetValue(true);
}

engine::Task<> GacyaUI::PlayGacyaAnimationAsync(std::string skinName) {
    // Stored ahead of the early return, so PlayRewardSE can still pick a sound when there is no
    // animation.
    skin = std::move(skinName);
    if (!gacyaAnimation)
        co_return;
    auto& egg = *gacyaAnimation;
    egg.GetSkeleton().SetToSetupPose();
    egg.State().ClearTracks();
    egg.GetSkeleton().SetSkin(skin);
    // Heard only while this reveal plays.
    auto listening = egg.State().Event.Listen(
        [this](const engine::TrackEntry&, const engine::EventKey& key) { HandleGacyaAnimationEvent(key); }, this);
    // Started after the listener is attached, so events at the very start are heard too. It does
    // not loop, and the wait below ends when this entry completes.
    auto entry = egg.State().SetAnimation(0, AnimationName, false);
    egg.Step(0);
    co_await engine::WaitUntil([entry] { return entry->IsComplete(); });
}

void GacyaUI::HandleGacyaAnimationEvent(const engine::EventKey& key) {
    // The order sets the priority: "reward" plays the tier's sound, then an audio path that yields
    // a sound name wins over the text, and any other non-empty text is played as a cue name.
    if (key.text == "reward") {
        PlayRewardSE();
    } else if (const auto sound = SkeletalUI::EventSoundName(key.audioPath)) {
        auto* services = novel::ServiceContainer::Current();
        if (auto* audio = services ? services->TryGet<novel::AudioManager>() : nullptr)
            audio->PlaySound(*sound, key.volume, {}).Forget();
    } else if (!key.text.empty()) {
        SoundCue::Play(key.text);
    }
}

void GacyaUI::PlayRewardSE() {
    // The skin on the skeleton takes precedence over the stored name, so the sound matches the egg
    // on screen.
    const std::string current = gacyaAnimation ? gacyaAnimation->GetSkeleton().SkinName() : skin;
    SoundCue::Play(RewardSound(current));
}
