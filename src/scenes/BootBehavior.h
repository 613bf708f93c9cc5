#pragma once

#include "state/SceneLoadMode.h"

#include "engine/scene/Component.h"

#include <string>

class GlobalBehavior;
class TmpData;

/// The boot parameters, on the first scene's object tagged "Booter".
class BootBehavior : public engine::Component {
public:
    SceneLoadMode loadMode = SceneLoadMode::None;
    std::string loadArg;
    /// Loaded when `quickBoot` is off.
    std::string sceneName = "Init";
    bool debugMode = false;
    /// "NotSet" leaves the language to the player's choice.
    std::string language = "NotSet";
    /// Prepares the scene that is already open instead of loading `sceneName`.
    bool quickBoot = true;

    /// Copies the debug flag and the language override; "NotSet" clears an earlier override.
    void ApplyTo(TmpData& tmp) const;
    /// Enters the first real scene, without waiting.
    void EnterFirstScene(GlobalBehavior& root) const;
};
