#pragma once

#include "platform/Providers.h"

#include <memory>
#include <set>
#include <string>

/// Achievements kept in the progress record and, while the player is logged in to the platform, unlocked there
/// too. Only the ids configured on the platform are accepted.
class TapAchievementProvider : public IAchievementProvider {
public:
    static const std::set<std::string>& ValidAchievementIds();

    explicit TapAchievementProvider(std::shared_ptr<ILoginProvider> loginProvider)
        : loginProvider(std::move(loginProvider)) {}

    /// False for an unknown id, or when the platform refused; the local record stays either way.
    bool SetAchievement(const std::string& achievementId) override;
    /// Sends every recorded achievement to the platform, so the ones earned while logged out reach it.
    void SyncUnlockedAchievements() override;
    bool IsAchievementUnlocked(const std::string& achievementId) const override;

private:
    std::shared_ptr<ILoginProvider> loginProvider;
};
