#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"

/// On a corner button: opens the option menu.
class CommonGroupOptionBtn : public engine::Component {
public:
    void OnOptionButtonClick();

    void Start() override;

private:
    engine::Task<> open();
};
