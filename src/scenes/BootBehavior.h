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

/// The controller object of "Init". The scene has nothing to prepare or show, so it does nothing and is not one of the
/// scene controllers that scene loading waits for.
class InitSceneController : public engine::Component {};
