/*
 * Drives the credits scene from its logo to the return to the title. Prepare sets the logo, Ready
 * starts the fade and the sequence together, and OnEnd launches the closing coroutine, which waits
 * for a tap before it records the ending and loads the title.
 */
#include "scenes/CastSceneController.h"

#include "scenes/GameLogo.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalData.h"

#include "engine/assets/Reflection.h"
#include "novel/services/ServiceContainer.h"
#include "platform/PlatformManager.h"
#include "platform/Providers.h"

VRELLIN_COMPONENT(CastSceneController) {
    VRELLIN_INHERIT(SceneControllerBase);
    VRELLIN_FIELD(mainSequence);
    VRELLIN_FIELD(endClickArea);
    VRELLIN_FIELD(logoImg);
    // Registered by name so that the sequence can call it.
    VRELLIN_METHOD(OnEnd);
}

engine::Task<> CastSceneController::Prepare() {
    if (logoImg)
        logoImg->sprite = engine::AssetName{GameLogoAsset()};
    co_return;
}

void CastSceneController::Ready() {
    if (auto* root = GlobalBehavior::Instance())
        root->FadeIn(3, engine::Color::White()).Forget();
    if (mainSequence)
        mainSequence->Play();
}

void CastSceneController::OnEnd() {
    end().Forget();
}

engine::Task<> CastSceneController::end() {
    // Without a click area there is no wait, and the ending is recorded at once.
    if (endClickArea)
        co_await endClickArea->WaitForClick();
    // Any missing link skips only the achievement; the save and the return to the title still
    // follow.
    if (auto* services = novel::ServiceContainer::Current())
        if (auto* platform = services->TryGet<PlatformManager>())
            if (auto achievements = platform->GetAchievementProvider())
                achievements->SetAchievement("GAME_END");
    // Recorded for good: a player who quits at the title must not lose the ending.
    GlobalData::Save(false);
    if (auto* root = GlobalBehavior::Instance())
        root->LoadSceneAndRunScenario("Title", SceneLoadMode::PressStart, "loading:2.5;no_fadein");
}
