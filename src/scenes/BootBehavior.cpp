/*
 * Hands the boot its parameters from the scene's fields, two of which the settings can override,
 * and gives the load modes their text names.
 */
#include "scenes/BootBehavior.h"

#include "engine/assets/Reflection.h"
#include "engine/io/Settings.h"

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

VRELLIN_COMPONENT(InitSceneController) {}

BootParameters BootBehavior::Parameters() const {
    const auto& settings = engine::Settings::Instance();
    // The scene's debugMode and language go in as fallbacks, so "NotSet" comes through only when
    // the settings hold no language. The values are positional and must keep the order
    // BootParameters expects.
    return {loadMode,
            loadArg,
            sceneName,
            settings.GetBool("debugMode", debugMode),
            settings.GetString("language", language),
            quickBoot};
}
