#include "scenes/CastSceneController.h"

#include "state/GlobalBehavior.h"
#include "state/GlobalData.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/Reflection.h"
#include "novel/resources/Localization.h"
#include "novel/services/ServiceContainer.h"
#include "platform/PlatformManager.h"
#include "platform/Providers.h"

#include <stdexcept>

VRELLIN_COMPONENT(CastSceneController) {
    VRELLIN_INHERIT(SceneControllerBase);
    VRELLIN_FIELD(mainSequence);
    VRELLIN_FIELD(endClickArea);
    VRELLIN_FIELD(logoImg);
    VRELLIN_METHOD(OnEnd);
}

namespace {

/// The logo drawn for the current locale, else the common one.
std::string LogoAsset() {
    auto& catalogue = engine::Catalogue::Instance();
    if (auto* services = novel::ServiceContainer::Current())
        if (auto* l10n = services->TryGet<novel::LocalizationService>())
            if (const std::string localized = "Misc/logo_" + l10n->SelectedLocale(); catalogue.Contains(localized))
                return localized;
    if (!catalogue.Contains("Misc/logo"))
        throw std::runtime_error("Cast: no picture 'Misc/logo'");
    return "Misc/logo";
}

} // namespace

engine::Task<> CastSceneController::Prepare() {
    if (logoImg)
        logoImg->sprite = engine::AssetName{LogoAsset()};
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
    if (endClickArea)
        co_await endClickArea->WaitForClick();
    if (auto* services = novel::ServiceContainer::Current())
        if (auto* platform = services->TryGet<PlatformManager>())
            if (auto achievements = platform->GetAchievementProvider())
                achievements->SetAchievement("GAME_END");
    // Recorded for good: a player who quits at the title must not lose the ending.
    GlobalData::Save(false);
    if (auto* root = GlobalBehavior::Instance())
        root->LoadSceneAndRunScenario("Title", SceneLoadMode::PressStart, "loading:2.5;no_fadein");
}
