#pragma once

#include "state/SceneLoadMode.h"

#include <string>

/// How the first scene wants the game entered, as its object tagged "Booter" says.
struct BootParameters {
    SceneLoadMode loadMode = SceneLoadMode::None;
    std::string loadArg;
    /// Loaded when `quickBoot` is off.
    std::string sceneName = "Init";
    bool debugMode = false;
    /// "NotSet" leaves the language to the player's choice.
    std::string language = "NotSet";
    /// Prepares the scene that is already open instead of loading `sceneName`.
    bool quickBoot = true;
};

/// The component on the "Booter" object that holds the boot parameters.
class IBootSource {
public:
    virtual ~IBootSource() = default;
    virtual BootParameters Parameters() const = 0;
};
