#include "scenes/BootBehavior.h"

#include "state/GlobalBehavior.h"
#include "state/TmpData.h"

#include "engine/assets/Reflection.h"

template <>
struct engine::EnumNames<SceneLoadMode> {
    static constexpr std::pair<std::string_view, SceneLoadMode> values[] = {
        {"None", SceneLoadMode::None},
        {"PressStart", SceneLoadMode::PressStart},
        {"ReturnFromZuro", SceneLoadMode::ReturnFromZuro},
        {"ReturnFromUgc", SceneLoadMode::ReturnFromUgc},
        {"SwitchDayNight", SceneLoadMode::SwitchDayNight},
        {"UgcTest", SceneLoadMode::UgcTest},
        {"Ugc", SceneLoadMode::Ugc},
        {"MobileUgc", SceneLoadMode::MobileUgc},
    };
};

VRELLIN_COMPONENT(BootBehavior) {
    VRELLIN_FIELD(loadMode);
    VRELLIN_FIELD(loadArg);
    VRELLIN_FIELD(sceneName);
    VRELLIN_FIELD(debugMode);
    VRELLIN_FIELD(language);
    VRELLIN_FIELD(quickBoot);
}

void BootBehavior::ApplyTo(TmpData& tmp) const {
    tmp.debugMode = debugMode;
    if (language == "NotSet")
        tmp.LanguageOverride.reset();
    else
        tmp.LanguageOverride = language;
}

void BootBehavior::EnterFirstScene(GlobalBehavior& root) const {
    if (quickBoot)
        root.QuickBootCurrentScene(loadMode, loadArg);
    else
        root.LoadSceneAndRunScenario(sceneName, loadMode, loadArg);
}
