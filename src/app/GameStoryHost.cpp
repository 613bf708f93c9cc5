/*
 * Carries out what story scripts ask for outside the story itself: scene changes, rewards, the
 * chapter list, the review page, achievements and nested scripts. Requests for scenes and scripts
 * go through the root behaviour, whose absence is an error that throws. The interface and the
 * platform are looked up as services on each call, and when one is lacking the request is logged
 * and given up.
 */
#include "app/GameStoryHost.h"

#include "app/GameDialogs.h"

#include "platform/PlatformManager.h"
#include "scenes/ChapterSelectionUI.h"
#include "scenes/ShopUI.h"
#include "scenes/TitleSceneController.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalData.h"
#include "state/RewardProgress.h"
#include "state/StateUtils.h"
#include "story/ui/QKUIManager.h"
#include "ui/DialogUtils.h"

#include "novel/services/ServiceContainer.h"

#include "engine/Log.h"

namespace app {
namespace {

// Looked up anew on each call, since the root behaviour can be destroyed and created again between
// runs.
GlobalBehavior& root() {
    if (auto* behaviour = GlobalBehavior::Instance())
        return *behaviour;
    throw std::logic_error("the root behaviour is not running");
}

// Null both when no container is current and when the container lacks the service, so callers need
// a single check.
template <class Service>
Service* service() {
    auto* services = novel::ServiceContainer::Current();
    return services ? services->TryGet<Service>() : nullptr;
}

} // namespace

// A missing argument and an empty one look the same to the root behaviour: both arrive as "".
void GameStoryHost::LoadSceneAndRunScenario(std::string sceneName, SceneLoadMode mode,
                                            std::optional<std::string> loadArg) {
    root().LoadSceneAndRunScenario(std::move(sceneName), mode, loadArg.value_or(""));
}

int GameStoryHost::TryApplyReplayCommand(const std::vector<std::string>& args) {
    return Utils::TryApplyReplayCommand(&args);
}

void GameStoryHost::ShowRewardAnimation(int amount, float showDuration, float toastDuration, float hideDuration,
                                        bool save) {
    GlobalData* record = GlobalData::Instance();
    if (!record)
        throw std::logic_error("the progress record is not loaded");
    // Read before the grant, because the panel counts up from the old total. With 3 pieces held
    // and 2 granted, it is told to start at 3 and add 2; read afterwards, the count would already
    // contain the new pieces.
    const int startCount = record->goodQuestionRewardManager ? record->goodQuestionRewardManager->CurrentCount() : 0;
    Utils::GrantAdRewards(0, 0, amount, save);
    auto* panels = service<QKUIManager>();
    auto* panel = panels ? dynamic_cast<IRewardProgressPanel*>(panels->GetUI("RewardUI")) : nullptr;
    // The pieces are already granted here, so a missing panel costs the player only the animation.
    if (!panel) {
        engine::Log::Warning("reward: {} small pieces granted, but there is no reward panel to show them", amount);
        return;
    }
    panel->PlayReward(startCount, amount, showDuration, toastDuration, hideDuration).Forget();
}

engine::Task<> GameStoryHost::ShowShopUIAndWait() {
    co_await ShopUI::ShowShopUIAsync(true);
}

bool GameStoryHost::ShowChapter() {
    // The script command reports a scene without the title's controller.
    auto* title = dynamic_cast<TitleSceneController*>(root().CurrentSceneController);
    // False tells the caller that the current scene is not the title and nothing was shown.
    if (!title)
        return false;
    title->ShowChapter();
    return true;
}

void GameStoryHost::OpenRating() {
    if (reviewPageUrl.empty())
        engine::Log::Warning("openRating: this build names no review page");
    else
        OpenInBrowser(reviewPageUrl);
}

void GameStoryHost::SetAchievement(const std::string& achievementId) {
    auto* platform = service<PlatformManager>();
    auto achievements = platform ? platform->GetAchievementProvider() : nullptr;
    // Reached without a platform service as well as with a platform that offers no achievements;
    // the script goes on in both cases.
    if (!achievements) {
        engine::Log::Warning("achievement {}: the platform has no achievements", achievementId);
        return;
    }
    achievements->SetAchievement(achievementId);
}

engine::Task<> GameStoryHost::PlayScript(std::string scriptName, std::string label) {
    // Awaited rather than let go, so the calling script resumes only after the root's call has
    // ended.
    co_await root().PlayScript(std::move(scriptName), std::move(label));
}

void GameStoryHost::StopScript() {
    root().StopScript();
}

} // namespace app
