#pragma once

#include "engine/scene/Component.h"

#include <string>

/// Starts a story script from a control or a sequence signal: a script resource from a label, or script text typed
/// into the component.
class PlayScriptWithLabel : public engine::Component {
public:
    void PlayScript();
    void StopScript();
    /// Plays `scirptText` as a transient script named `scriptName` ("Console" without one).
    void PlayScriptTransient();

    std::string scriptName;
    std::string label;
    bool playOnReady = false;
    /// Stored scenes spell it this way.
    std::string scirptText;
};
