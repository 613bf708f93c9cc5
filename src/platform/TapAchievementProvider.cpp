/*
 * Records achievements locally first and then forwards them to the platform when the player is
 * logged in. SyncUnlockedAchievements replays the record through SetAchievement, which covers
 * unlocks made while logged out or refused earlier. Queries read only the local record.
 */
#include "platform/TapAchievementProvider.h"

#include "engine/Log.h"
#include "platform/TapTapSdkRuntime.h"
#include "state/GlobalData.h"

const std::set<std::string>& TapAchievementProvider::ValidAchievementIds() {
    static const std::set<std::string> ids = {"CP1",      "CP2",        "CP3",       "CP4",      "CP5",
                                              "CP6",      "CP7",        "CP8",       "GAME_END", "TRUE_END",
                                              "UGC_PLAY", "UGC_CREATE", "PWD_UNLOCK"};
    return ids;
}

bool TapAchievementProvider::SetAchievement(const std::string& achievementId) {
    if (!ValidAchievementIds().contains(achievementId))
        return false;
    // Recording comes before any platform call, so a logged-out player or a failed submission does
    // not lose the achievement. Without a record this step is skipped, and the platform may still
    // be told.
    if (GlobalData* record = GlobalData::Instance())
        record->AddAchievement(achievementId);
    // Being logged out counts as success; the platform gets the id at a later sync.
    if (!loginProvider->IsLoggedIn())
        return true;
    try {
        TapTapSdkRuntime::EnsureInitialized();
        TapTapSdkRuntime::Sdk().Achievements().Unlock(achievementId);
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error("[TapAchievementProvider] 提交 TapTap 成就失败: {}, {}", achievementId, error.what());
        return false;
    }
}

void TapAchievementProvider::SyncUnlockedAchievements() {
    const GlobalData* record = GlobalData::Instance();
    if (!record || !loginProvider->IsLoggedIn())
        return;
    // SetAchievement logs a failed submission and returns false, which is ignored here, so one
    // failure does not stop the remaining ids.
    for (const std::string& id : record->GetUnlockedAchievements())
        if (ValidAchievementIds().contains(id))
            SetAchievement(id);
}

bool TapAchievementProvider::IsAchievementUnlocked(const std::string& achievementId) const {
    const GlobalData* record = GlobalData::Instance();
    return record && record->HasAchievement(achievementId);
}
