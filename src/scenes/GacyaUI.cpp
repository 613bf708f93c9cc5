#include "scenes/GacyaUI.h"

#include "state/UIStrings.h"
#include "ui/SoundCue.h"

#include "engine/Format.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

VRELLIN_COMPONENT(GacyaUI) {
    VRELLIN_INHERIT(PopupCommonBase);
    VRELLIN_FIELD(gacyaAnimation);
    VRELLIN_FIELD(rewardText);
}

namespace {

/// The shell of each egg, drawn as a tint over the one egg picture.
engine::Color SkinColour(const std::string& skin) {
    if (skin == "彩虹蛋")
        return engine::Color{0.843f, 0.482f, 0.773f, 1};
    if (skin == "金蛋")
        return engine::Color{0.949f, 0.698f, 0.298f, 1};
    if (skin == "银蛋")
        return engine::Color{0.616f, 0.706f, 1.0f, 1};
    return engine::Color{0.62f, 0.45f, 0.33f, 1};
}

} // namespace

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
    return GetRewardSkinName(std::max(reward.StamAmount, reward.SmallPieceAmount));
}

std::string GacyaUI::GetRewardTextFormat(const std::string& skinName) {
    if (skinName == "彩虹蛋")
        return UIStrings::扭蛋彩虹蛋奖励;
    if (skinName == "金蛋")
        return UIStrings::扭蛋金蛋奖励;
    if (skinName == "银蛋")
        return UIStrings::扭蛋银蛋奖励;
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
    skin = std::move(skinName);
    if (!gacyaAnimation)
        co_return;
    auto& egg = gacyaAnimation->GetTransform();
    engine::Tweens::KillLinked(egg);
    gacyaAnimation->color = SkinColour(skin);
    egg.localScale = {0.6f, 0.6f};
    egg.localRotation = 0;
    co_await engine::Tweens::Scale(egg, {1, 1}, engine::Seconds(0.35f)).SetEase(engine::Ease::OutBack).SetLink(egg);
    // Three wobbles, each harder than the last, then the crack.
    for (float swing : {8.0f, 14.0f, 22.0f}) {
        SoundCue::Play("click_cute");
        co_await engine::Tweens::Rotate(egg, swing, engine::Seconds(0.12f)).SetLink(egg);
        co_await engine::Tweens::Rotate(egg, -swing, engine::Seconds(0.12f)).SetLink(egg);
    }
    co_await engine::Tweens::Rotate(egg, 0, engine::Seconds(0.08f)).SetLink(egg);
    SoundCue::Play(RewardSound(skin));
    co_await engine::Tweens::Scale(egg, {1.3f, 1.3f}, engine::Seconds(0.25f))
        .SetEase(engine::Ease::OutQuad)
        .SetLink(egg);
}
