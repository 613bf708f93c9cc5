#pragma once

#include "state/BootParameters.h"

#include "engine/scene/Component.h"

#include <string>

/// The boot parameters, on the first scene's object tagged "Booter"; the root behaviour's boot reads them.
class BootBehavior : public engine::Component, public IBootSource {
public:
    SceneLoadMode loadMode = SceneLoadMode::None;
    std::string loadArg;
    std::string sceneName = "Init";
    bool debugMode = false;
    std::string language = "NotSet";
    bool quickBoot = true;

    /// The scene's values, but for the debug flag and the language, which the build's settings may set.
    BootParameters Parameters() const override;
};
