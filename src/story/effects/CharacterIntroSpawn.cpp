/*
 * Starts a skeleton animation, picks the skin for the selected locale and then waits for the
 * length of the animation. The wait is a plain delay computed from the duration, not a callback
 * from the skeleton. A missing skeleton or animation name ends the spawn at once.
 */
#include "story/effects/CharacterIntroSpawn.h"

#include "novel/resources/Localization.h"
#include "novel/services/ServiceContainer.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/skeleton/SkeletonGraphic.h"

#include <chrono>
#include <exception>

VRELLIN_COMPONENT(CharacterIntroSpawn) {
    VRELLIN_FIELD(skAnim);
    VRELLIN_FIELD(animName);
}

namespace {

// Gives an empty name when no localization service is available, which leads to the "英文" skin.
std::string selectedLocale() {
    auto* services = novel::ServiceContainer::Current();
    auto* localization = services ? services->TryGet<novel::LocalizationService>() : nullptr;
    return localization ? localization->SelectedLocale() : std::string();
}

} // namespace

std::string_view CharacterIntroSpawn::SkinForLocale(std::string_view locale) {
    // The codes are compared exactly, so any other spelling gets "英文".
    return locale == "zh-CN" || locale == "zh-TW" ? "中文" : "英文";
}

void CharacterIntroSpawn::SetSpawnParameters(const std::vector<std::string>& parameters, bool asap) {
    // Without a parameter the name set on the component stays in use.
    if (!parameters.empty())
        animName = parameters.front();
}

engine::Task<> CharacterIntroSpawn::AwaitSpawn(engine::CancellationToken token) {
    if (animName.empty() || !skAnim)
        co_return;
    float seconds = 0;
    try {
        auto entry = skAnim->State().SetAnimation(0, animName, false);
        seconds = entry->Animation().duration;
        auto skin = SkinForLocale(selectedLocale());
        // A missing skin is only logged; the animation goes on and is still waited for.
        if (!skAnim->GetSkeleton().SetSkin(skin))
            engine::Log::Error("CharacterIntroSpawn on '{}': the skeleton has no skin '{}'", Name(), skin);
    } catch (const std::exception& error) {
        engine::Log::Error("CharacterIntroSpawn on '{}': {}", Name(), error.what());
        co_return;
    }
    // The entrance plays through even when the script is hurried: it is short, and a cut one looks broken.
    co_await engine::Delay(std::chrono::milliseconds(static_cast<long long>(seconds * 1000)));
}
