#pragma once

#include "ui/PopupCommonBase.h"

#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"

/// The corner buttons of a scene: options, help and achievements, shown and hidden together.
class CommonGroupUIBehavior : public PopupCommonBase {
public:
    engine::Handle<engine::Button> OptionButton;
    engine::Handle<engine::Button> HelpButton;
    engine::Handle<engine::Button> AchievementButton;

    void ShowButtons() { setButtons(true); }
    void HideButtons() { setButtons(false); }

private:
    void setButtons(bool shown);
};
