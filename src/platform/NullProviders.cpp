/*
 * Answers for services that are absent: achievements go to the shared GlobalData record, purchases
 * are cancelled, and ads are only logged. The ad methods keep no state, so their answers do not
 * depend on an earlier load or show.
 */
#include "platform/NullProviders.h"

#include "engine/Log.h"
#include "state/GlobalData.h"

namespace {
const char* adTypeName(AdType type) {
    switch (type) {
    case AdType::Reward: return "Reward";
    case AdType::Cutin: return "Cutin";
    case AdType::Banner: return "Banner";
    }
    // Reached only by a value outside the listed types, which is logged as a reward ad.
    return "Reward";
}
} // namespace

// Without a progress record nothing is stored and the answer is false; otherwise the record's own
// answer is passed on.
bool NullAchievementProvider::SetAchievement(const std::string& achievementId) {
    GlobalData* record = GlobalData::Instance();
    return record && record->AddAchievement(achievementId);
}

bool NullAchievementProvider::IsAchievementUnlocked(const std::string& achievementId) const {
    const GlobalData* record = GlobalData::Instance();
    return record && record->HasAchievement(achievementId);
}

engine::Task<std::string> NullIAPProvider::PurchaseProduct(std::string) {
    engine::Log::Warning("[NullIAPProvider] 当前平台不支持IAP");
    co_return "Cancel";
}

void NullAdProvider::LoadRwardAd(bool force) {
    engine::Log::Info("[NullAdProvider] Load reward ad. force={}", force ? "True" : "False");
}

void NullAdProvider::LoadInterstitial(bool force) {
    engine::Log::Info("[NullAdProvider] Load interstitial ad. force={}", force ? "True" : "False");
}

void NullAdProvider::ShowAd(AdType type) {
    engine::Log::Info("[NullAdProvider] Show {} ad.", adTypeName(type));
}

AdStateType NullAdProvider::CheckAdReady(AdType type) {
    engine::Log::Info("[NullAdProvider] Check {} ad ready: Loaded", adTypeName(type));
    return AdStateType::Loaded;
}

bool NullAdProvider::HasReward() {
    engine::Log::Info("[NullAdProvider] HasReward: true");
    return true;
}
