#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace novel {

/// Makes a tap on its object count as an input of the input service ("Continue" unless `sampler` names another)
/// while the object is active. The tap counts only where it lands on this object: a button above it keeps its own.
class InputTrigger : public engine::Component {
public:
    std::string sampler = "Continue";

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace novel
