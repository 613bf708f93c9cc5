#pragma once

#include "state/SceneLoadMode.h"

#include "engine/async/Task.h"

#include <optional>
#include <string>
#include <vector>

/// What story scripts ask of the scenes, the menus and the platform, which live in later folders. The root
/// behaviour registers itself in this role; a command whose host is missing fails.
class IStoryHost {
public:
    virtual ~IStoryHost() = default;
    /// Starts the scene change and returns at once.
    virtual void LoadSceneAndRunScenario(std::string sceneName, SceneLoadMode mode,
                                         std::optional<std::string> loadArg) = 0;
    /// 0 when applied, 1 for bad arguments, 2 before the game is cleared.
    virtual int TryApplyReplayCommand(const std::vector<std::string>& args) = 0;
    /// Starts the count-up of small pieces on the reward panel and returns at once.
    virtual void ShowRewardAnimation(int amount, float showDuration, float toastDuration, float hideDuration,
                                     bool save) = 0;
    virtual engine::Task<> ShowShopUIAndWait() = 0;
    /// False when the current scene is not the title scene.
    virtual bool ShowChapter() = 0;
    virtual void OpenRating() = 0;
    virtual void SetAchievement(const std::string& achievementId) = 0;
    /// Plays a story script for game code and ends when the script stops with its end sign.
    virtual engine::Task<> PlayScript(std::string scriptName, std::string label) = 0;
    virtual void StopScript() = 0;
};
