#pragma once

#include "story/script/StoryHost.h"

#include "novel/services/Service.h"

#include <string>

namespace app {

/// What story scripts ask of the scenes, the menus and the platform, answered through the root behaviour and the
/// services of the running game.
class GameStoryHost : public novel::IService, public IStoryHost {
public:
    /// `reviewPageUrl`: the game's page for reviews, opened in the browser; empty when the build has none.
    explicit GameStoryHost(std::string reviewPageUrl = {}) : reviewPageUrl(std::move(reviewPageUrl)) {}

    void LoadSceneAndRunScenario(std::string sceneName, SceneLoadMode mode,
                                 std::optional<std::string> loadArg) override;
    int TryApplyReplayCommand(const std::vector<std::string>& args) override;
    /// The small pieces are granted at once; the reward panel then counts them up, when the game has one.
    void ShowRewardAnimation(int amount, float showDuration, float toastDuration, float hideDuration,
                             bool save) override;
    /// The game has no shop yet: the player is told so, and the call ends when the notice closes.
    engine::Task<> ShowShopUIAndWait() override;
    bool ShowChapter() override;
    void OpenRating() override;
    void SetAchievement(const std::string& achievementId) override;
    engine::Task<> PlayScript(std::string scriptName, std::string label) override;
    void StopScript() override;

private:
    std::string reviewPageUrl;
};

} // namespace app
